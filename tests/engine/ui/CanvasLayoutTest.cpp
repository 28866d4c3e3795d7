// The frame's layout runs only where something changed, and every change layout depends on
// is seen: after a frame, a whole layout pass would move nothing.
#include <functional>

#include "UiTestFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// Every test starts from the row built in SetUp, already laid out once, so a run counted later
// comes from what the test itself changed.
class CanvasLayoutTest : public UiTest {
protected:
    // A row that fits its width to three items: two with fixed preferred sizes, one a text.
    void SetUp() override {
        canvas_ = MakeCanvas();
        row_ = MakeRect("Row", canvas_, {0, 0}, {0, 0}, {100, 100}, {10, 40}, {0, 0});
        group_ = row_->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group_->spacing = 10;
        group_->childControlWidth = group_->childControlHeight = true;
        // Without forced expansion the items keep their preferred widths, which lets the tests
        // predict places by plain addition.
        group_->childForceExpandWidth = group_->childForceExpandHeight = false;
        fitter_ = row_->gameObject()->AddComponent<ContentSizeFitter>();
        fitter_->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 2; ++i) {
            RectTransform* r = MakeBox("Item" + std::to_string(i), row_, {0, 0}, {10, 10});
            items_[i] = r->gameObject()->AddComponent<LayoutElement>();
            items_[i]->preferredWidthValue = 50;
            items_[i]->preferredHeightValue = 20;
        }
        label_ = MakeBox("Label", row_, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
        label_->SetText("abc");
        // This settles the first layout. Without it the building of the row would count as a
        // change in the first frame of each test.
        Frame();
    }

    // Where everything is now, and whether a whole pass would change it.
    std::vector<UiRect> Rects() const {
        // The row comes first and its direct children follow in order, so an index in a failure
        // message names the same object in both snapshots.
        std::vector<UiRect> out{row_->worldRect()};
        for (Transform* t : row_->transform()->children())
            out.push_back(t->gameObject()->GetComponent<RectTransform>()->worldRect());
        return out;
    }
    // The first snapshot must be taken before the forced pass, because that pass overwrites the
    // rects it is compared with. A difference means the frame missed a change.
    void ExpectSettled() {
        std::vector<UiRect> now = Rects();
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas_->rectTransform());
        std::vector<UiRect> full = Rects();
        ASSERT_EQ(now.size(), full.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_NEAR(now[i].x, full[i].x, 1e-3f) << i;
            EXPECT_NEAR(now[i].width, full[i].width, 1e-3f) << i;
            EXPECT_NEAR(now[i].y, full[i].y, 1e-3f) << i;
            EXPECT_NEAR(now[i].height, full[i].height, 1e-3f) << i;
        }
    }

    Canvas* canvas_ = nullptr;
    RectTransform* row_ = nullptr;
    HorizontalLayoutGroup* group_ = nullptr;
    ContentSizeFitter* fitter_ = nullptr;
    LayoutElement* items_[2] = {};
    Text* label_ = nullptr;
};

TEST_F(CanvasLayoutTest, EveryChangeLayoutReadsIsLaidOutAtTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up on one row and are not undone: item 0 is still 80 wide when the spacing
    // becomes 25. A new case therefore has to suit the state left by those before it.
    const Case cases[] = {
        {"a child's preferred width", [this] { items_[0]->preferredWidthValue = 80; }},
        {"a child's text", [this] { label_->SetText("a much longer label"); }},
        {"the group's spacing", [this] { group_->spacing = 25; }},
        {"the group's padding", [this] { group_->padding.left = 12; }},
        {"the fitter's mode", [this] {
             fitter_->horizontalFit = ContentSizeFitter::FitMode::MinSize;
         }},
        {"a child left out of layout", [this] { items_[1]->ignore = true; }},
        {"a child deactivated", [this] { items_[0]->gameObject()->SetActive(false); }},
        {"a child added", [this] {
             MakeBox("New", row_, {0, 0}, {10, 10})->gameObject()->AddComponent<LayoutElement>()->preferredWidthValue = 30;
         }},
        {"a child moved by hand", [this] {
             // Item 1 was already left out of layout by an earlier case, so this moves a child the
             // group no longer places.
             items_[1]->GetComponent<RectTransform>()->SetAnchoredPosition({300, 300});
         }},
        {"the row moved", [this] { row_->SetAnchoredPosition({150, 50}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Frame();
        // The count is read before ExpectSettled, which runs a layout pass of its own.
        EXPECT_EQ(canvas_->layout().partsRun(), 1);
        ExpectSettled();
        // And settled it stays: the next frames lay out nothing.
        Frame(2);
        EXPECT_EQ(canvas_->layout().partsRun(), 0);
    }
}

TEST_F(CanvasLayoutTest, AChildsSizeChangeReachesItsPlaceAndTheRowsWidth) {
    const float width = row_->rect().width;
    // The label stands third, 50 + 10 + 50 + 10 = 120 from the row's left edge. With item 0 at 90
    // that becomes 160, so the label and the row's width both move by 40.
    const float textX = label_->rectTransform()->worldRect().x;
    items_[0]->preferredWidthValue = 90;
    Frame();
    EXPECT_FLOAT_EQ(row_->rect().width, width + 40);
    EXPECT_FLOAT_EQ(label_->rectTransform()->worldRect().x, textX + 40);
    EXPECT_FLOAT_EQ(items_[0]->GetComponent<RectTransform>()->rect().width, 90);
}

TEST_F(CanvasLayoutTest, AStillCanvasLaysOutNothingAndACanvasWithoutControllersHasNoParts) {
    // The group and the fitter sit on the same object and make up one part together.
    EXPECT_EQ(canvas_->layout().partCount(), 1);
    Frame(3);
    EXPECT_EQ(canvas_->layout().partsRun(), 0);
    // Other objects coming and going gather the parts again but run none that is unchanged.
    GameObject::Create("Elsewhere");
    Frame();
    EXPECT_EQ(canvas_->layout().partsRun(), 0);

    // A text alone controls no layout, so this canvas has nothing to gather.
    Canvas* plain = MakeCanvas("Plain");
    MakeBox("Box", plain, {0, 0}, {50, 50})->gameObject()->AddComponent<Text>()->SetText("x");
    Frame();
    EXPECT_EQ(plain->layout().partCount(), 0);
}

TEST_F(CanvasLayoutTest, MarkLayoutForRebuildRunsAnUnchangedPart) {
    Frame();
    // The mark is set on an item, yet the part that runs is that of the row holding it. The next
    // frame uses the mark up, and the one after runs nothing.
    LayoutRebuilder::MarkLayoutForRebuild(items_[0]->GetComponent<RectTransform>());
    Frame();
    EXPECT_EQ(canvas_->layout().partsRun(), 1);
    Frame();
    EXPECT_EQ(canvas_->layout().partsRun(), 0);
}

TEST_F(CanvasLayoutTest, TheScreenAndItsSafeAreaAreSeen) {
    // The anchors stretch from corner to corner with no extra size, so the rect would fill the
    // canvas if SafeArea did not change it.
    RectTransform* safe = MakeRect("Safe", canvas_, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    safe->gameObject()->AddComponent<SafeArea>();
    Frame();
    ExpectRect(safe->worldRect(), 0, 0, 800, 600);
    Screen::SetSafeArea({40, 0, 720, 560});
    Frame();
    // The last two numbers are the far edges, not a size: 40 + 720 = 760.
    ExpectRect(safe->worldRect(), 40, 0, 760, 560);
    Screen::SetSize(1000, 600);
    // An empty safe area counts as the whole screen, so the rect grows to the new width of 1000.
    Screen::SetSafeArea({});
    Frame();
    ExpectRect(safe->worldRect(), 0, 0, 1000, 600);
}

}  // namespace
}  // namespace uitest

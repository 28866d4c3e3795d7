/*
 * Checks that layout groups, a grid, two fitters and a safe area give rectangles the positions and
 * sizes worked out by hand from padding, spacing and preferred sizes. The fixture supplies a fixed
 * panel, items with a known preferred size and a group with fixed settings, so a test changes just
 * the setting it is about. Some tests rebuild one subtree through LayoutRebuilder, others use
 * Layout() or Frame() to show that the regular pass does the work. Expected rectangles read left,
 * bottom, right, top, with y growing upwards.
 */
#include "UiTestFixture.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/SafeArea.h"

namespace uitest {
namespace {

class LayoutTest : public UiTest {
protected:
    // A 300 x 100 panel with its lower-left corner at (100, 100).
    RectTransform* Panel(Canvas* canvas) {
        return MakeRect("Panel", canvas, {0, 0}, {0, 0}, {100, 100}, {300, 100}, {0, 0});
    }
    static RectTransform* Item(const std::string& name, RectTransform* parent, float prefW,
                               float prefH) {
        // The box starts at 10 x 10, unlike the preferred sizes used here, so a child still
        // measuring 10 x 10 was not touched by the group.
        RectTransform* r = MakeBox(name, parent, {0, 0}, {10, 10});
        auto* e = r->gameObject()->AddComponent<LayoutElement>();
        e->preferredWidthValue = prefW;
        e->preferredHeightValue = prefH;
        return r;
    }
    template <typename G>
    G* Group(RectTransform* panel) {
        auto* g = panel->gameObject()->AddComponent<G>();
        // With 10 at the sides and 5 above and below, the panel's content area is x 110..390, y
        // 105..195.
        g->padding = {10, 10, 5, 5};
        g->spacing = 10;
        // Controlling both axes gives children their preferred sizes; without forced expansion,
        // surplus space stays empty.
        g->childControlWidth = g->childControlHeight = true;
        g->childForceExpandWidth = g->childForceExpandHeight = false;
        return g;
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByPreferredSizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Panel(canvas);
    auto* group = Group<HorizontalLayoutGroup>(panel);
    RectTransform* items[3] = {Item("A", panel, 50, 20), Item("B", panel, 50, 20),
                               Item("C", panel, 50, 20)};
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    for (int i = 0; i < 3; ++i)
        ExpectRect(items[i]->worldRect(), 110 + 60 * i, 175, 160 + 60 * i, 195);
    // 10 + 3 * 50 + 2 * 10 + 10 = 190 across; the height is one row plus padding, 5 + 20 + 5 = 30.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(panel), 190);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(panel), 30);

    // Centred as a block, each child centred in its row.
    group->childAlignment = TextAnchor::MiddleCenter;
    // The row is 170 wide in a 280 wide content area, so half of the spare 110 moves its start
    // from 110 to 165.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    for (int i = 0; i < 3; ++i)
        ExpectRect(items[i]->worldRect(), 165 + 60 * i, 140, 215 + 60 * i, 160);

    // Forced expansion shares the surplus width equally.
    group->childAlignment = TextAnchor::UpperLeft;
    group->childForceExpandWidth = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // The same spare 110 is now split three ways on top of the preferred 50, about 86.67 for a
    // child.
    float w = 50 + 110.0f / 3;
    for (int i = 0; i < 3; ++i) {
        UiRect r = items[i]->worldRect();
        EXPECT_NEAR(r.width, w, 1e-3f);
        EXPECT_NEAR(r.x, 110 + (w + 10) * i, 1e-3f);
    }
}

TEST_F(LayoutTest, ChildrenThatAreInactiveOrIgnoreLayoutAreLeftOut) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Panel(canvas);
    Group<VerticalLayoutGroup>(panel);
    RectTransform* a = Item("A", panel, 40, 30);
    RectTransform* hidden = Item("Hidden", panel, 40, 30);
    RectTransform* free = Item("Free", panel, 40, 30);
    RectTransform* b = Item("B", panel, 40, 30);
    hidden->gameObject()->SetActive(false);
    free->GetComponent<LayoutElement>()->ignore = true;
    free->SetAnchoredPosition({7, 7});
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // The two remaining children stack as if the others did not exist: A takes y 165..195, and
    // after the gap of 10 B ends at 155.
    ExpectRect(a->worldRect(), 110, 165, 150, 195);
    ExpectRect(b->worldRect(), 110, 125, 150, 155);
    // Still 10 x 10 and centred 7 right of and above the panel's centre (250, 150), so the group
    // left it alone.
    ExpectRect(free->worldRect(), 252, 152, 262, 162);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(panel), 80);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListToItsItems) {
    Canvas* canvas = MakeCanvas();
    // Anchor and pivot are both the top-left corner, so a change of height moves the bottom edge
    // and the top stays at y 600.
    RectTransform* list = MakeRect("List", canvas, {0, 1}, {0, 1}, {0, 0}, {200, 10}, {0, 1});
    auto* group = Group<VerticalLayoutGroup>(list);
    group->padding = {10, 10, 10, 10};
    group->spacing = 5;
    auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Item("Row" + std::to_string(i), list, 100, 30);
    Layout();
    EXPECT_FLOAT_EQ(list->rect().height, 10 + 4 * 30 + 3 * 5 + 10);
    ExpectRect(list->worldRect(), 0, 600 - 155, 200, 600);
    // One more row: the next layout pass grows the list.
    Item("Row4", list, 100, 30);
    Frame();
    // Five rows and four gaps: 10 + 150 + 20 + 10 = 190.
    EXPECT_FLOAT_EQ(list->rect().height, 190);
    // Min size fit of an element with a minimum.
    fitter->horizontalFit = ContentSizeFitter::FitMode::MinSize;
    list->gameObject()->AddComponent<LayoutElement>()->minWidthValue = 77;
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_FLOAT_EQ(list->rect().width, 77);
}

TEST_F(LayoutTest, GridFillsCellsFromTheChosenCorner) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Grid", canvas, {0, 0}, {0, 0}, {0, 0}, {320, 170}, {0, 0});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(MakeBox("Cell" + std::to_string(i), panel, {0, 0}, {10, 10}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    for (int i = 0; i < 7; ++i) {
        // Cells run along a row first: cell 4 is column 1, row 1, at x 110..210, y 60..110. Seven
        // cells need three rows, so the preferred height is 3 * 50 + 2 * 10 = 170.
        int col = i % 3, row = i / 3;
        ExpectRect(cells[i]->worldRect(), 110.0f * col, 170 - 60.0f * row - 50, 110.0f * col + 100,
                   170 - 60.0f * row);
    }
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(panel), 320);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(panel), 170);

    grid->startCorner = GridLayoutGroup::Corner::LowerRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Filling now runs leftwards and then upwards, so cell 3 opens the second row directly above
    // cell 0.
    ExpectRect(cells[0]->worldRect(), 220, 0, 320, 50);
    ExpectRect(cells[3]->worldRect(), 220, 60, 320, 110);

    // Flexible: as many columns as fit the width.
    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    // Two columns take 210 of the 230 and a third would need 320, so cell 2 wraps to the start of
    // the second row.
    panel->SetSizeDelta({230, 400});
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    ExpectRect(cells[2]->worldRect(), 0, 400 - 110, 100, 400 - 60);
}

TEST_F(LayoutTest, AspectRatioFitterModes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeBox("Parent", canvas, {0, 0}, {400, 300});
    RectTransform* child = MakeBox("Child", parent, {0, 0}, {120, 10});
    auto* fitter = child->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->aspectRatio = 2;
    struct Case {
        AspectRatioFitter::AspectMode mode;
        Vector2 size;
    } cases[] = {
        {AspectRatioFitter::AspectMode::WidthControlsHeight, {120, 60}},
        {AspectRatioFitter::AspectMode::FitInParent, {400, 200}},
        {AspectRatioFitter::AspectMode::EnvelopeParent, {600, 300}},
    };
    // The order matters: the first mode derives 60 from the child's own width of 120, which the
    // later modes overwrite. In the 400 x 300 parent, fitting gives 400 x 200 and enveloping gives
    // 600 x 300.
    for (const Case& c : cases) {
        fitter->aspectMode = c.mode;
        fitter->UpdateRect();
        EXPECT_NEAR(child->rect().width, c.size.x, 1e-3f) << static_cast<int>(c.mode);
        EXPECT_NEAR(child->rect().height, c.size.y, 1e-3f) << static_cast<int>(c.mode);
    }
    EXPECT_EQ(child->worldRect().center(), (Vector2{400, 300}));
}

TEST_F(LayoutTest, SafeAreaAnchorsFollowTheScreen) {
    // The area is x, y, width, height: 40 + 720 = 760 is the right edge, and the top 40 pixels are
    // left out.
    Screen::SetSafeArea({40, 0, 720, 560});
    Canvas* canvas = MakeCanvas();
    RectTransform* safe = MakeRect("SafeArea", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    safe->gameObject()->AddComponent<SafeArea>();
    Layout();
    ExpectRect(safe->worldRect(), 40, 0, 760, 560);
    Screen::SetSize(1000, 600);
    // An empty area stands for the whole screen, so the rectangle must fill the new 1000 x 600.
    Screen::SetSafeArea({});
    Frame();
    ExpectRect(safe->worldRect(), 0, 0, 1000, 600);
}

}  // namespace
}  // namespace uitest

// The refresh twins: a size-fitted panel around a text settles the moment the text changes,
// before any frame is drawn, nested layouts settle inner first, and parts that are off are
// left alone.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/ContentFitterRefresh.h"

namespace uifw {
namespace {

using Base::ContentFitterRefresh;
using Base::ContentFitterTextMeshProRefresh;

constexpr const char* kShort = "A short note.";
constexpr const char* kLong =
    "A much longer note that wraps over several lines of the panel, so that the panel must grow to "
    "hold it all.";

// A panel fitted to its content: a column of a heading and an inner column holding the note.
struct Panel {
    RectTransform* outer;
    RectTransform* inner;
    Text* note;
};

template <typename Refresh>
class ContentFitterRefreshTest : public UiFrameworkTest {
protected:
    static VerticalLayoutGroup* Column(RectTransform* r) {
        auto* g = r->gameObject()->AddComponent<VerticalLayoutGroup>();
        g->childControlWidth = g->childControlHeight = true;
        g->childForceExpandHeight = false;
        g->padding = {10, 10, 10, 10};
        r->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        return g;
    }
    static Text* Label(Component* parent, const char* name, const char* value) {
        auto* t = MakeBox(name, parent, {0, 0}, {300, 20})->gameObject()->AddComponent<Text>();
        t->fontSize = 20;
        t->SetText(value);
        return t;
    }
    Panel MakePanel(Component* parent) {
        RectTransform* outer = MakeBox("Panel", parent, {0, 0}, {400, 10});
        outer->gameObject()->SetActive(false);
        Column(outer);
        Label(outer, "Heading", "Note");
        RectTransform* inner = MakeBox("Inner", outer, {0, 0}, {380, 10});
        Column(inner);
        Text* note = Label(inner, "Note", kShort);
        auto* refresh = outer->gameObject()->AddComponent<Refresh>();
        refresh->contentText = note;
        outer->gameObject()->SetActive(true);
        Frame(2);  // started: watching
        return {outer, inner, note};
    }
    static float Height(RectTransform* r) { return r->rect().height; }
};

using Twins = ::testing::Types<ContentFitterRefresh, ContentFitterTextMeshProRefresh>;
TYPED_TEST_SUITE(ContentFitterRefreshTest, Twins);

TYPED_TEST(ContentFitterRefreshTest, ATextChangeSettlesThePanelAtOnce) {
    Panel p = this->MakePanel(this->MakeCanvas());
    const float shortInner = this->Height(p.inner), shortOuter = this->Height(p.outer);
    p.note->SetText(kLong);  // no frame in between: nothing is drawn before this settles
    const float longNote = p.note->preferredHeight();
    EXPECT_GT(longNote, 2 * p.note->fontSize);
    EXPECT_NEAR(this->Height(p.inner), longNote + 20, 0.5f);
    EXPECT_NEAR(this->Height(p.outer) - shortOuter, this->Height(p.inner) - shortInner, 0.5f);
    // A setting written to its field settles in the next frame's layout step.
    p.note->fontSize = 30;
    this->Frame();
    EXPECT_NEAR(this->Height(p.inner), p.note->preferredHeight() + 20, 0.5f);
}

TYPED_TEST(ContentFitterRefreshTest, PartsThatAreOffAreNotRebuilt) {
    Panel p = this->MakePanel(this->MakeCanvas());
    // A second column beside the note, switched off, whose text changed meanwhile.
    RectTransform* hidden = this->MakeBox("Hidden", p.outer, {0, 0}, {380, 10});
    hidden->gameObject()->SetActive(false);
    this->Column(hidden);
    Text* hiddenText = this->Label(hidden, "Text", kShort);
    hidden->SetSizeDelta({380, 17});
    hiddenText->SetText(kLong);
    p.outer->GetComponent<TypeParam>()->RefreshContentFitters();
    EXPECT_FLOAT_EQ(this->Height(hidden), 17);  // untouched
    // The part that is on was laid out by the same call.
    p.note->fontSize = 40;
    p.outer->GetComponent<TypeParam>()->RefreshContentFitters();
    EXPECT_NEAR(this->Height(p.inner), p.note->preferredHeight() + 20, 0.5f);
}

TYPED_TEST(ContentFitterRefreshTest, EnablingRefreshesAndAMissingTextIsOnlyAWarning) {
    Panel p = this->MakePanel(this->MakeCanvas());
    auto* refresh = p.outer->GetComponent<TypeParam>();
    refresh->SetEnabled(false);
    p.inner->SetSizeDelta({380, 5});
    refresh->SetEnabled(true);
    EXPECT_NEAR(this->Height(p.inner), p.note->preferredHeight() + 20, 0.5f);

    LogCapture log;
    RectTransform* bare = this->MakeBox("Bare", this->MakeCanvas("Other"), {0, 0}, {100, 100});
    bare->gameObject()->AddComponent<TypeParam>();
    this->Frame(2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no contentText to watch"));
    // The text goes first, the refresh after it: neither end crashes.
    DestroyImmediate(p.note->gameObject());
    DestroyImmediate(p.outer->gameObject());
    DestroyImmediate(bare->gameObject());
    this->Frame();
}

}  // namespace
}  // namespace uifw

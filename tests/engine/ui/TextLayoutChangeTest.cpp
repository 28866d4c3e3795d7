// A text tells the code sized around it when its layout input changes: at once through
// SetText or SetLayoutDirty, and for settings written to their fields, at the frame's layout
// step before anything is drawn.
#include "UiTestFixture.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class TextLayoutChangeTest : public UiTest {
protected:
    Text* MakeLabel() {
        RectTransform* r = MakeBox("Label", MakeCanvas(), {0, 0}, {200, 40});
        auto* t = r->gameObject()->AddComponent<Text>();
        t->SetText("Ready");
        return t;
    }
};

TEST_F(TextLayoutChangeTest, EachLayoutInputTellsOnceAndOtherChangesDoNot) {
    const struct {
        const char* what;
        std::function<void(Text&)> change;
        int calls;
    } cases[] = {
        {"a new text", [](Text& t) { t.SetText("Go"); }, 1},
        {"the same text", [](Text& t) { t.SetText("Ready"); }, 0},
        {"the font size", [](Text& t) { t.fontSize = 30; }, 1},
        {"the font", [](Text& t) { t.font = "DejaVuSans-Bold"; }, 1},
        {"the style", [](Text& t) { t.fontStyle = FontStyle::Bold; }, 1},
        {"the line spacing", [](Text& t) { t.lineSpacing = 1.5f; }, 1},
        {"the alignment", [](Text& t) { t.alignment = TextAnchor::MiddleCenter; }, 1},
        {"the wrapping", [](Text& t) { t.horizontalOverflow = HorizontalWrapMode::Overflow; }, 1},
        {"the vertical overflow", [](Text& t) { t.verticalOverflow = VerticalWrapMode::Overflow; },
         1},
        {"best fit", [](Text& t) { t.resizeTextForBestFit = true; }, 1},
        {"the best fit's sizes", [](Text& t) { t.resizeTextMaxSize = 60; }, 1},
        {"the colour", [](Text& t) { t.color = Color::red(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Text* t = MakeLabel();
        int calls = 0;
        t->RegisterDirtyLayoutCallback([&] { ++calls; });
        c.change(*t);
        Frame(2);  // told once, not again while nothing changes
        EXPECT_EQ(calls, c.calls);
        Destroy(t->gameObject());
        Frame();
    }
}

TEST_F(TextLayoutChangeTest, SetTextTellsAtOnceAndUnregisteredCallbacksHearNothing) {
    Text* t = MakeLabel();
    std::vector<std::string> seen;
    EventToken first =
        t->RegisterDirtyLayoutCallback([&] { seen.push_back("first " + t->text()); });
    t->RegisterDirtyLayoutCallback([&] { seen.push_back("second " + t->text()); });
    t->SetText("Steady");
    EXPECT_EQ(seen, (std::vector<std::string>{"first Steady", "second Steady"}));
    t->UnregisterDirtyLayoutCallback(first);
    t->UnregisterDirtyLayoutCallback(first);  // twice: ignored
    seen.clear();
    t->fontSize = 22;
    t->SetLayoutDirty();  // code that changed a setting asks for the answer now
    Frame();              // and the frame does not tell it a second time
    EXPECT_EQ(seen, (std::vector<std::string>{"second Steady"}));
}

TEST_F(TextLayoutChangeTest, ACallbackMayUnregisterItselfAndTextsMayGoWhileWatched) {
    Text* a = MakeLabel();
    Text* b = MakeLabel();
    int aCalls = 0, bCalls = 0;
    EventToken token = 0;
    token = a->RegisterDirtyLayoutCallback([&] {
        ++aCalls;
        a->UnregisterDirtyLayoutCallback(token);
        Destroy(b->gameObject());  // gone at the end of this frame, while still watched
    });
    b->RegisterDirtyLayoutCallback([&] { ++bCalls; });
    a->fontSize = 40;
    b->fontSize = 40;
    Frame();
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1);
    a->fontSize = 12;
    Frame(2);  // a is watched no longer, b was deleted: nothing is called, nothing crashes
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1);
}

}  // namespace
}  // namespace uitest

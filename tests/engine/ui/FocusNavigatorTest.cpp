#include "UiTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

// Three buttons in a row above two in a row (canvas units, origin at the centre):
//   A(-200,100)  B(0,100)  C(200,100)
//        D(-100,-100)   E(100,-100)
class FocusNavigatorTest : public UiTest {
protected:
    FocusNavigatorTest() {
        canvas = MakeCanvas();
        nav = canvas->gameObject()->AddComponent<FocusNavigator>();
        for (auto [name, pos] : std::initializer_list<std::pair<const char*, Vector2>>{
                 {"A", {-200, 100}}, {"B", {0, 100}}, {"C", {200, 100}}, {"D", {-100, -100}}, {"E", {100, -100}}}) {
            Button* b = Add(name, canvas, pos);
            buttons[name] = b;
        }
        RectTransform* h = MakeBox("Highlight", canvas, {0, 0}, {10, 10});
        h->gameObject()->AddComponent<Image>()->raycastTarget = false;
        h->gameObject()->SetActive(false);
        nav->highlight = h;
        Frame();
    }
    Button* Add(const std::string& name, Component* parent, Vector2 pos) {
        RectTransform* r = MakeBox(name, parent, pos, {120, 60});
        r->gameObject()->AddComponent<Image>();
        auto* b = r->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::string Focused() const { return nav->focused() ? nav->focused()->gameObject()->name : "-"; }
    void Key(const char* key) {
        Input::InjectKey(key, true);
        Frame();
        Input::InjectKey(key, false);
        Frame();
    }
    void Pad(const char* button) {
        Input::InjectGamepadButton(0, button, true);
        Frame();
        Input::InjectGamepadButton(0, button, false);
        Frame();
    }

    Canvas* canvas = nullptr;
    FocusNavigator* nav = nullptr;
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(FocusNavigatorTest, MovesFollowRowsAndColumnsAndStopAtTheEdges) {
    EXPECT_EQ(Focused(), "-");
    // Each step: the input and the focus after it.
    struct Step {
        const char* key;
        bool pad;
        const char* expected;
    } steps[] = {
        {"right", false, "A"},   // the first move focuses the first widget in reading order
        {"right", false, "B"},  {"dpright", true, "C"}, {"right", false, "C"},  // no wrap
        {"down", false, "E"},   {"dpleft", true, "D"},  {"left", false, "D"},
        {"up", false, "A"},     {"dpdown", true, "D"},  {"down", false, "D"},
    };
    for (const Step& s : steps) {
        if (s.pad) Pad(s.key);
        else Key(s.key);
        EXPECT_EQ(Focused(), s.expected) << "after " << s.key;
    }
}

TEST_F(FocusNavigatorTest, ThePadsAButtonAndEnterPressTheFocusedWidget) {
    Key("right");
    Pad("a");
    Key("right");
    Key("enter");
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
    // The highlight sits over the focused widget.
    ASSERT_TRUE(nav->highlight->gameObject()->activeInHierarchy());
    EXPECT_EQ(nav->highlight->transform()->parent(), buttons["B"]->transform());
}

TEST_F(FocusNavigatorTest, DisabledAndHiddenWidgetsAreSkipped) {
    buttons["B"]->SetInteractable(false);
    buttons["C"]->gameObject()->SetActive(false);
    Key("right");
    EXPECT_EQ(Focused(), "A");
    Key("right");
    EXPECT_EQ(Focused(), "E");  // past B and C to the next widget to the right
    Key("up");
    EXPECT_EQ(Focused(), "E");  // A is further across than up
    Key("left");
    EXPECT_EQ(Focused(), "D");
    Key("up");
    EXPECT_EQ(Focused(), "A");
}

TEST_F(FocusNavigatorTest, APopupTakesTheFocusFromTheScreenBehindIt) {
    Key("right");
    Key("right");
    ASSERT_EQ(Focused(), "B");
    // A full-screen dimmer with one button covers the row.
    RectTransform* popup = MakeRect("Popup", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    popup->gameObject()->AddComponent<Image>();
    Add("Close", popup, {0, -200});
    Frame();
    EXPECT_EQ(Focused(), "-");  // B is covered now
    EXPECT_FALSE(nav->highlight->gameObject()->activeSelf());
    Pad("a");
    EXPECT_TRUE(clicks.empty());
    Key("down");
    EXPECT_EQ(Focused(), "Close");
    std::vector<Selectable*> reachable = nav->Reachable();
    ASSERT_EQ(reachable.size(), 1u);
    Key("space");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
}

// The back key goes to the screen on top: a canvas with a navigator of its own over this one
// takes it, a covering canvas without one (a notice) does not.
TEST_F(FocusNavigatorTest, TheBackKeyGoesToTheNavigatorOnTop) {
    int backs = 0, formBacks = 0;
    nav->onBack.AddListener([&] { ++backs; });
    Canvas* notice = MakeCanvas("Notice", 5);
    MakeRect("Dim", notice, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Image>();
    Frame();
    Key("escape");
    EXPECT_EQ(backs, 1);
    Canvas* form = MakeCanvas("Form", 10);
    MakeRect("Dim", form, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Image>();
    form->gameObject()->AddComponent<FocusNavigator>()->onBack.AddListener([&] { ++formBacks; });
    Frame();
    Key("escape");
    Pad("b");
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(formBacks, 2);
    form->gameObject()->SetActive(false);
    Frame();
    Key("escape");
    EXPECT_EQ(backs, 2);
}

TEST_F(FocusNavigatorTest, AHeldStickRepeatsAfterTheDelay) {
    nav->repeatDelay = 0.4f;
    nav->repeatInterval = 0.15f;
    buttons["A"]->transform()->gameObject()->SetActive(true);
    Input::InjectGamepadAxis(0, "leftx", 0.9f);
    Frame();
    EXPECT_EQ(Focused(), "A");
    Frame(12);  // 0.2 s: no repeat yet
    EXPECT_EQ(Focused(), "A");
    Frame(12);  // past 0.4 s
    EXPECT_EQ(Focused(), "B");
    Frame(9);  // 0.15 s later
    EXPECT_EQ(Focused(), "C");
    Input::InjectGamepadAxis(0, "leftx", 0.2f);  // inside the dead zone
    Frame(60);
    EXPECT_EQ(Focused(), "C");
    Input::InjectGamepadAxis(0, "lefty", 0.8f);  // +y is down on the stick
    Frame();
    EXPECT_EQ(Focused(), "E");
}

TEST_F(FocusNavigatorTest, EscapeAndBRaiseBack) {
    int backs = 0;
    nav->onBack.AddListener([&] { ++backs; });
    Key("escape");
    Pad("b");
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigatorTest, TheFocusStartsAtAPreferredWidgetOnEachScreen) {
    buttons["E"]->preferFocus = true;
    Key("left");
    EXPECT_EQ(Focused(), "E");
    Key("left");
    EXPECT_EQ(Focused(), "D");
    // The focused widget goes; with the focus lost, the one that prefers it takes it.
    buttons["D"]->gameObject()->SetActive(false);
    buttons["E"]->preferFocus = false;
    buttons["A"]->preferFocus = true;
    Frame();
    EXPECT_EQ(Focused(), "-");
    Key("down");
    EXPECT_EQ(Focused(), "A");  // not E, the nearest to where the focus was
}

TEST_F(FocusNavigatorTest, PointerOnlyWidgetsNeverTakeTheFocus) {
    for (const char* name : {"A", "B", "D", "E"})
        buttons[name]->navigation = Selectable::Navigation::None;
    Key("right");
    EXPECT_EQ(Focused(), "C");
    for (const char* key : {"left", "down", "right", "up"}) {
        Key(key);
        EXPECT_EQ(Focused(), "C") << key;
    }
    EXPECT_EQ(nav->Reachable().size(), 1u);
}

// A 300 x 200 scroll view below the row of buttons, holding a column of eight buttons 80
// high, 100 apart, of which two show at a time.
class FocusInAScrollViewTest : public FocusNavigatorTest {
protected:
    FocusInAScrollViewTest() {
        for (const char* name : {"D", "E"}) buttons[name]->gameObject()->SetActive(false);
        RectTransform* root = MakeBox("Scroll", canvas, {0, -150}, {300, 200});
        root->gameObject()->AddComponent<Image>();
        scroll = root->gameObject()->AddComponent<ScrollRect>();
        RectTransform* view = MakeRect("Viewport", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        view->gameObject()->AddComponent<RectMask2D>();
        content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 800}, {0.5f, 1});
        scroll->content = content;
        scroll->viewport = view;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        for (int k = 0; k < 8; ++k) {
            const std::string name = "Item " + std::to_string(k);
            RectTransform* r =
                MakeRect(name, content, {0.5f, 1}, {0.5f, 1}, {0, -100.0f * k - 50}, {200, 80});
            r->gameObject()->AddComponent<Image>();
            r->gameObject()->AddComponent<Button>()->onClick.AddListener(
                [this, name] { clicks.push_back(name); });
        }
        Frame();
    }
    bool InView(const std::string& name) {
        Layout();
        auto* r = content->transform()->Find(name)->gameObject()->GetComponent<RectTransform>();
        UiRect v = scroll->viewport->worldRect(), w = r->worldRect();
        return w.y >= v.y && w.yMax() <= v.yMax();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(FocusInAScrollViewTest, MovingDownScrollsTheViewToEachItemInTurn) {
    EXPECT_FALSE(InView("Item 4"));
    Key("down");  // the first move: the top row
    EXPECT_EQ(Focused(), "A");
    for (int k = 0; k < 8; ++k) {
        Key("down");
        const std::string name = "Item " + std::to_string(k);
        ASSERT_EQ(Focused(), name);
        EXPECT_TRUE(InView(name)) << name;
    }
    Key("down");
    EXPECT_EQ(Focused(), "Item 7");  // the end of the column
    EXPECT_TRUE(InView("Item 7"));
    Key("up");
    Key("up");
    EXPECT_EQ(Focused(), "Item 5");
    Pad("a");
    EXPECT_EQ(clicks, std::vector<std::string>{"Item 5"});
    // Out of the column at its top, up reaches the row above the view again.
    for (int k = 0; k < 6; ++k) Key("up");
    EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusInAScrollViewTest, APopupOverTheViewTakesItsItemsOutOfReach) {
    RectTransform* popup = MakeRect("Popup", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    popup->gameObject()->AddComponent<Image>();
    Frame();
    EXPECT_TRUE(nav->Reachable().empty());
}

}  // namespace
}  // namespace uitest

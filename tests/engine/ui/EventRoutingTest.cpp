/*
 * Checks which widget receives a press, release, click or hover when canvases, groups and several
 * pointers compete for it. The tests build a small screen, inject mouse or touch input, run frames
 * so that the event system handles it, and then read listener counters and widget states. Where
 * routing by position is not the point, a click is sent straight to an object instead. The later
 * tests cover what a click sets off: listeners, calls named in a screen file, and toggles that
 * share a group.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace uitest {
namespace {

// Counts what one button reported. The button's listeners hold its address, so a probe must stay
// in place for as long as its button can still fire.
struct ButtonProbe {
    int clicks = 0, presses = 0, releases = 0;
};

// A component a file's button calls, as a game screen's dispatcher would be.
class ClickLogForUiTest : public Behaviour {
public:
    // The argument of each call, in call order, copied into a string of its own.
    std::vector<std::string> names;
    template <typename F>
    static void Reflect(F&) {}
};

class EventRoutingTest : public UiTest {
protected:
    // GoogleTest builds a new fixture object for each test, so the static flag keeps the
    // registration to once per process.
    EventRoutingTest() {
        static bool registered = false;
        if (!registered) {
            registered = true;
            ComponentRegistry::Register<ClickLogForUiTest>("ClickLogForUiTest");
            // The screen file names the method by this text, so the two spellings have to match.
            UiMethods::Register<ClickLogForUiTest>(
                "Buttonsargs",
                [](ClickLogForUiTest& c, const UiArgs& a) { c.names.emplace_back(a.text); });
        }
    }

    // Buttons made later under the same parent lie on top, so the order of these calls decides who
    // wins where two overlap. Without a probe the button gets no listeners.
    Button* MakeButton(const std::string& name, Component* parent, Vector2 centre, Vector2 size,
                       ButtonProbe* probe = nullptr) {
        RectTransform* r = MakeBox(name, parent, centre, size);
        r->gameObject()->AddComponent<Image>();
        auto* b = r->gameObject()->AddComponent<Button>();
        if (probe) {
            // The pointer is captured by value, so a test may reset the probe's counts between
            // cases and the listeners go on counting into it.
            b->onClick.AddListener([probe] { ++probe->clicks; });
            b->onPress.AddListener([probe] { ++probe->presses; });
            b->onRelease.AddListener([probe] { ++probe->releases; });
        }
        return b;
    }
    // Screen point of a canvas-space point (the canvas is 800 x 600 at scale 1).
    static Vector2 At(float x, float y) { return {400 + x, 300 + y}; }
};

TEST_F(EventRoutingTest, TheTopmostWidgetTakesTheClick) {
    Canvas* canvas = MakeCanvas();
    ButtonProbe below, above;
    // Below covers x from -100 to 100 and Above from 30 to 130, so a click at 60 hits both and one
    // at -60 hits Below alone.
    MakeButton("Below", canvas, {0, 0}, {200, 100}, &below);
    MakeButton("Above", canvas, {80, 0}, {100, 100}, &above);  // drawn later: on top
    MouseClick(At(60, 0));
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
    MouseClick(At(-60, 0));
    EXPECT_EQ(below.clicks, 1);
    EXPECT_EQ(above.clicks, 1);
    MouseClick(At(300, 250));  // nothing there
    EXPECT_EQ(below.clicks + above.clicks, 2);

    // A canvas with a higher sorting order is above, whatever the creation order.
    Canvas* popup = MakeCanvas("Popup", 10);
    ButtonProbe modal;
    MakeButton("Modal", popup, {0, 0}, {400, 300}, &modal);
    // With 20 against the popup's 10 the first canvas is on top, and Above gets its second click.
    // Back at 0 the modal button covers the same point and takes the click. The sorting order is
    // changed on live canvases, so it must not be fixed at creation.
    canvas->sortingOrder = 20;
    MouseClick(At(60, 0));
    EXPECT_EQ(above.clicks, 2);
    canvas->sortingOrder = 0;
    MouseClick(At(60, 0));
    EXPECT_EQ(modal.clicks, 1);
    EXPECT_EQ(above.clicks, 2);
}

TEST_F(EventRoutingTest, CanvasGroupsLetThePointerThroughOrSwitchWidgetsOff) {
    Canvas* canvas = MakeCanvas();
    ButtonProbe below, above;
    MakeButton("Below", canvas, {0, 0}, {200, 100}, &below);
    Button* top = MakeButton("Above", canvas, {0, 0}, {100, 100}, &above);
    // The group sits on the upper button only, so what it lets through can be seen on the lower
    // one at the same point.
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();

    group->blocksRaycasts = false;
    MouseClick(At(0, 0));
    EXPECT_EQ(below.clicks, 1);
    EXPECT_EQ(above.clicks, 0);

    // Not interactable: the widget ignores the pointer but still stops it.
    group->blocksRaycasts = true;
    group->interactable = false;
    MouseClick(At(0, 0));
    // Presses are added in because a widget that is not interactable must not react to the button
    // going down either, not just miss the click.
    EXPECT_EQ(above.clicks + above.presses, 0);
    EXPECT_EQ(below.clicks, 1);
    EXPECT_FALSE(top->IsInteractable());

    // A group on a parent covers the children.
    group->interactable = true;
    auto* rootGroup = canvas->gameObject()->AddComponent<CanvasGroup>();
    rootGroup->blocksRaycasts = false;
    MouseClick(At(0, 0));
    // The sum is still the one click from the first step: the group on the canvas lets the pointer
    // through both buttons.
    EXPECT_EQ(above.clicks + below.clicks, 1);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    // ... unless the child's group ignores its parents.
    group->ignoreParentGroups = true;
    MouseClick(At(0, 0));
    EXPECT_EQ(above.clicks, 1);
}

// A widget asks every frame whether the groups above let it take input: groups added,
// switched, disabled, destroyed or left behind by a move count at once, and so do their
// fields, changed by hand.
TEST_F(EventRoutingTest, AWidgetSeesEveryChangeOfTheGroupsAboveIt) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeBox("Panel", canvas, {0, 0}, {300, 200});
    Button* button = MakeButton("Button", panel, {0, 0}, {100, 100});
    // Both are filled in by the steps. The lambdas capture them by reference, so a later step sees
    // the group an earlier one created.
    CanvasGroup* panelGroup = nullptr;
    CanvasGroup* ownGroup = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
    };
    // The steps build on each other and cannot be reordered or left out alone. For instance,
    // opening the button's own group still expects false, because the panel's group is closed at
    // that point; only destroying that one gives true.
    const Step steps[] = {
        {"no groups", [] {}, true},
        {"a closed group on the panel",
         [&] {
             panelGroup = panel->gameObject()->AddComponent<CanvasGroup>();
             panelGroup->interactable = false;
         },
         false},
        {"the panel's group opened by hand", [&] { panelGroup->interactable = true; }, true},
        {"and closed again", [&] { panelGroup->interactable = false; }, false},
        {"a group of its own that ignores its parents",
         [&] {
             ownGroup = button->gameObject()->AddComponent<CanvasGroup>();
             ownGroup->ignoreParentGroups = true;
         },
         true},
        {"its group heeds its parents again", [&] { ownGroup->ignoreParentGroups = false; }, false},
        {"the panel's group disabled", [&] { panelGroup->SetEnabled(false); }, true},
        {"and enabled", [&] { panelGroup->SetEnabled(true); }, false},
        {"the button moved out of the panel", [&] { button->transform()->SetParent(canvas->transform()); }, true},
        {"and back", [&] { button->transform()->SetParent(panel->transform()); }, false},
        {"its own group closed", [&] { ownGroup->interactable = false; }, false},
        {"its own group opened", [&] { ownGroup->interactable = true; }, false},
        {"the panel's group destroyed", [&] { Destroy(panelGroup); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Asked before a frame has run: the answer must follow the change at once, even for a
        // group just passed to Destroy. The visual state is compared only after the frame below.
        EXPECT_EQ(button->IsInteractable(), step.interactable);
        Frame();
        EXPECT_EQ(button->IsInteractable(), step.interactable);
        EXPECT_EQ(button->currentState() != Selectable::State::Disabled, step.interactable);
    }
}

TEST_F(EventRoutingTest, ADisabledButtonIgnoresThePointer) {
    Canvas* canvas = MakeCanvas();
    ButtonProbe below, probe;
    MakeButton("Below", canvas, {0, 0}, {200, 100}, &below);
    Button* b = MakeButton("Button", canvas, {0, 0}, {100, 100}, &probe);
    b->SetInteractable(false);
    MouseClick(At(0, 0));
    EXPECT_EQ(probe.clicks + probe.presses + probe.releases, 0);
    // The disabled button still stops the pointer, so nothing falls through to the one underneath.
    EXPECT_EQ(below.clicks, 0);
    EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
    b->SetInteractable(true);
    MouseClick(At(0, 0));
    EXPECT_EQ(probe.clicks, 1);
    // A button switched off as a component passes the event to the parent's handlers only.
    b->SetEnabled(false);
    MouseClick(At(0, 0));
    EXPECT_EQ(probe.clicks, 1);
    // Below is a sibling under the same canvas, not a parent, so the event is not passed on to it.
    EXPECT_EQ(below.clicks, 0);
}

// Each finger has its own id and its own held button, so what one does must not disturb the other.
TEST_F(EventRoutingTest, TwoFingersHoldTwoButtonsAtOnce) {
    Canvas* canvas = MakeCanvas();
    ButtonProbe throttle, brake;
    Button* t = MakeButton("Throttle", canvas, {250, -200}, {120, 120}, &throttle);
    Button* b = MakeButton("Brake", canvas, {-250, -200}, {120, 120}, &brake);
    // Both touches are injected before a single frame, so they begin together.
    Input::InjectTouch(1, TouchPhase::Began, At(250, -200));
    Input::InjectTouch(2, TouchPhase::Began, At(-250, -200));
    Frame();
    EXPECT_TRUE(t->isHeld());
    EXPECT_TRUE(b->isHeld());
    EXPECT_EQ(throttle.presses, 1);
    EXPECT_EQ(brake.presses, 1);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(1));
    Frame(3);  // held: no repeats
    EXPECT_EQ(throttle.presses, 1);

    // The thumb slides off the throttle: still held until lifted, and no click then.
    Input::InjectTouch(1, TouchPhase::Moved, At(100, 0));
    Frame();
    EXPECT_TRUE(t->isHeld());
    // The throttle covers x from 190 to 310 and y from -260 to -140, so (100, 0) is well outside
    // it. The release still goes to the button that was pressed, but a click needs the finger to
    // lift over it.
    Input::InjectTouch(1, TouchPhase::Ended, At(100, 0));
    Frame();
    EXPECT_FALSE(t->isHeld());
    EXPECT_EQ(throttle.releases, 1);
    EXPECT_EQ(throttle.clicks, 0);
    EXPECT_TRUE(b->isHeld());
    EXPECT_EQ(brake.releases, 0);

    Input::InjectTouch(2, TouchPhase::Ended, At(-250, -200));
    Frame();
    EXPECT_EQ(brake.releases, 1);
    // This finger stayed on its button, so lifting it gives a click as well as the release.
    EXPECT_EQ(brake.clicks, 1);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(2));
}

TEST_F(EventRoutingTest, ChangesOfTheMouseButtonWithinOneFrameAllCount) {
    // Each string is one frame's changes of the left button, in order ('d' down, 'u' up).
    struct Case {
        const char* name;
        std::vector<std::string> frames;
        bool onButton;
        // The presses also serve as the expected releases, as each case ends with the button up.
        int clicks, presses;
    };
    // In the third case frame one presses, frame two releases for the first click and presses
    // again, and frame three releases for the second: two of each. Looking only at the button's
    // state at the end of each frame would show it held throughout and miss a click.
    const Case cases[] = {
        {"a tap in one frame", {"du"}, true, 1, 1},
        {"a tap beside the button", {"du"}, false, 0, 0},
        {"released and pressed again in one frame", {"d", "ud", "u"}, true, 2, 2},
        {"held, then let go and tapped in one frame", {"d", "udu"}, true, 2, 2},
    };
    Canvas* canvas = MakeCanvas();
    ButtonProbe probe;
    Button* button = MakeButton("Garage", canvas, {0, 0}, {160, 80}, &probe);
    for (const Case& c : cases) {
        // Clears the counts in place; the listeners keep pointing at the same probe.
        probe = {};
        const Vector2 at = c.onButton ? At(0, 0) : At(300, 250);
        for (const std::string& frame : c.frames) {
            // All changes of one string go in before the single frame that handles them.
            for (char change : frame) Input::InjectPointer(at, 0, change == 'd');
            Frame();
        }
        EXPECT_EQ(probe.clicks, c.clicks) << c.name;
        EXPECT_EQ(probe.presses, c.presses) << c.name;
        EXPECT_EQ(probe.releases, c.presses) << c.name;
        EXPECT_FALSE(button->isHeld()) << c.name;
        // Nothing is left stuck: a held press and a plain click still work.
        MouseDown(At(0, 0));
        EXPECT_TRUE(button->isHeld()) << c.name;
        MouseUp(At(0, 0));
        // One more click than the case itself gave, also after the tap beside the button, where
        // the count goes from 0 to 1.
        EXPECT_EQ(probe.clicks, c.clicks + 1) << c.name;
    }
}

TEST_F(EventRoutingTest, HidingAHeldButtonReleasesIt) {
    Canvas* canvas = MakeCanvas();
    ButtonProbe probe;
    Button* b = MakeButton("Throttle", canvas, {0, 0}, {100, 100}, &probe);
    MouseDown(At(0, 0));
    EXPECT_TRUE(b->isHeld());
    b->gameObject()->SetActive(false);
    // No frame runs between hiding and this check, so the release has to come from the
    // deactivation itself. The later mouse up must then add neither a second release nor a click.
    EXPECT_EQ(probe.releases, 1);
    MouseUp(At(0, 0));
    EXPECT_EQ(probe.releases, 1);
    EXPECT_EQ(probe.clicks, 0);
}

TEST_F(EventRoutingTest, HoverHighlightsAndPointerOverUi) {
    Canvas* canvas = MakeCanvas();
    Button* b = MakeButton("Button", canvas, {0, 0}, {100, 100});
    RectTransform* deco = MakeBox("Decoration", canvas, {200, 0}, {100, 100});
    // A picture for show only: it is drawn, but the pointer passes through it.
    deco->gameObject()->AddComponent<Image>()->raycastTarget = false;
    MouseMove(At(0, 0));
    EXPECT_TRUE(b->isPointerInside());
    EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    MouseDown(At(0, 0));
    EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
    MouseUp(At(0, 0));
    // This point is over the decoration and outside the button, which ends at x = 50. The button
    // returns to normal and the pointer does not count as over the UI.
    MouseMove(At(200, 0));
    EXPECT_FALSE(b->isPointerInside());
    EXPECT_EQ(b->currentState(), Selectable::State::Normal);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventRoutingTest, ListenersAreAddedAndRemoved) {
    Canvas* canvas = MakeCanvas();
    Button* b = MakeButton("Button", canvas, {0, 0}, {100, 100});
    int a = 0, c = 0;
    // The token identifies this one listener, so it can be removed while the other stays.
    EventToken ta = b->onClick.AddListener([&] { ++a; });
    b->onClick.AddListener([&] { ++c; });
    EventSystem::Click(b->gameObject());
    b->onClick.RemoveListener(ta);
    EventSystem::Click(b->gameObject());
    // The first click reached both listeners, the second only the remaining one, which gives 1 and
    // 2. The third comes after all were removed and changes neither.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 2);
    b->onClick.RemoveAllListeners();
    EventSystem::Click(b->gameObject());
    EXPECT_EQ(c, 2);
    EXPECT_FALSE(b->onClick.hasListeners());
}

TEST_F(EventRoutingTest, ScreensFromFilesCallRegisteredMethods) {
    // The button's second call targets a panel that is inactive and comes later in the file, so
    // its path has to be found even so. The argument "true" is text that SetActive has to read as
    // a boolean.
    Json screen = Json::parse(R"({
      "name": "Screen",
      "components": [ {"type": "ClickLogForUiTest"} ],
      "children": [ {
        "name": "Canvas",
        "components": [ {"type": "RectTransform"}, {"type": "Canvas"} ],
        "children": [
          { "name": "Pause", "components": [
              {"type": "RectTransform", "sizeDelta": [80, 80], "anchoredPosition": [-100, 0]},
              {"type": "Image", "sprite": "icon:pause", "color": "#FFCC00"},
              {"type": "Button", "onClick": [
                  {"target": "", "method": "Buttonsargs", "argument": "Pause"},
                  {"target": "Canvas/Panel", "method": "SetActive", "argument": "true"} ] } ] },
          { "name": "Panel", "active": false, "components": [
              {"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [150, 0]},
              {"type": "Image", "sprite": "rounded:16", "imageType": "Sliced"} ] }
        ] } ]
    })");
    // Capturing starts before the screen is built, so errors from reading the file count as well
    // as those from the clicks.
    LogCapture log;
    GameObject* root = ObjectBuilder::Build(screen, "test screen", nullptr);
    ASSERT_NE(root, nullptr);
    auto* logc = root->GetComponent<ClickLogForUiTest>();
    GameObject* panel = root->transform()->Find("Canvas/Panel")->gameObject();
    EXPECT_FALSE(panel->activeSelf());
    // The pause button covers x from -140 to -60 and the panel from 50 to 250, so the opened panel
    // does not cover the pointer; it is still over the button.
    MouseClick(At(-100, 0));
    EXPECT_EQ(logc->names, (std::vector<std::string>{"Pause"}));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    // RemoveAllListeners leaves the file's calls in place.
    root->transform()
        ->Find("Canvas/Pause")
        ->gameObject()
        ->GetComponent<Button>()
        ->onClick.RemoveAllListeners();
    EventSystem::Click(root->transform()->Find("Canvas/Pause")->gameObject());
    // One name from the mouse click and one from the direct click, which came after the listeners
    // were removed.
    EXPECT_EQ(logc->names.size(), 2u);
    for (auto& l : log.Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(EventRoutingTest, ACallToAnUnknownMethodIsLoggedAndSwallowed) {
    Canvas* canvas = MakeCanvas();
    Button* b = MakeButton("Button", canvas, {0, 0}, {100, 100});
    // The call is added by hand in the form a screen file's onClick entry has: target, method,
    // argument.
    b->onClick.calls.push_back(UiCall{b->gameObject(), "NoSuchMethod", ""});
    int after = 0;
    b->onClick.AddListener([&] { ++after; });
    LogCapture log;
    EventSystem::Click(b->gameObject());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchMethod"));
    // The failed call must not keep the listeners of the same click from running.
    EXPECT_EQ(after, 1);
}

TEST_F(EventRoutingTest, TogglesFlipAndGroupsKeepOneOn) {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        RectTransform* r =
            MakeBox("T" + std::to_string(i), canvas, {-150.0f + 150 * i, 0}, {100, 40});
        r->gameObject()->AddComponent<Image>();
        auto* t = r->gameObject()->AddComponent<Toggle>();
        // The first toggle starts on without notifying anyone, and before its listener is added,
        // so all change counts begin at 0.
        t->SetIsOnWithoutNotify(i == 0);
        t->group = group;
        group->Register(t);
        // The index is captured by value because the loop variable is gone by the time a toggle
        // fires; the counts outlive the loop and are shared by reference.
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    EventSystem::Click(toggles[2]->gameObject());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // Clicking the third toggle switches it on and makes the group switch the first one off, so
    // both report a change. The second was off already and reports nothing.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    EventSystem::Click(toggles[2]->gameObject());  // the last one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    // With this set, clicking the only toggle that is on may leave the whole group off.
    group->allowSwitchOff = true;
    EventSystem::Click(toggles[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(EventRoutingTest, ANestedCanvasCanSortAboveOtherCanvases) {
    Canvas* hud = MakeCanvas("Hud", 0);
    RectTransform* holder = MakeRect("Popup", hud, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* nested = holder->gameObject()->AddComponent<Canvas>();
    // An order of 10 would beat the other canvas's 5, but it has no effect until overrideSorting
    // is set. Before that the nested canvas counts with its root at 0 and loses.
    nested->sortingOrder = 10;
    ButtonProbe inNested, inOther;
    MakeButton("Nested", holder, {0, 0}, {100, 100}, &inNested);
    Canvas* other = MakeCanvas("Other", 5);
    MakeButton("Other", other, {0, 0}, {100, 100}, &inOther);
    EXPECT_FALSE(nested->isRootCanvas());
    MouseClick(At(0, 0));
    EXPECT_EQ(inOther.clicks, 1);  // the nested canvas sorts with its root
    nested->overrideSorting = true;
    MouseClick(At(0, 0));
    EXPECT_EQ(inNested.clicks, 1);
    // Still the one click from before the override; the nested button now takes the same point.
    EXPECT_EQ(inOther.clicks, 1);
}

}  // namespace
}  // namespace uitest

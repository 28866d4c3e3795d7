// Animated elements: what Show and Hide do from every status and in which order the callbacks
// run, the one-screen and one-popup rule, fading in place, children, paused time, the
// off-screen positions, destroyed elements and roots, and elements first shown while off.
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiMethods.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/UIAnim.h"
#include "ui/UIAnimManager.h"

namespace uifw {
namespace {

using Base::AnimType;
using Base::MovePosition;
using Base::NavigationType;
using Base::UIAnim;
using Base::UIAnimManager;
using Base::UIAnimStatus;

const char* Name(UIAnimStatus s) { return EnumName(s); }

class UIAnimTest : public UiFrameworkTest {
protected:
    UIAnimTest() {
        canvas = MakeCanvas();
        manager = canvas->gameObject()->AddComponent<UIAnimManager>();
    }
    ~UIAnimTest() override {
        Tween::KillAll();
        UIAnimManager::ScreenList.clear();
        UIAnimManager::PopupList.clear();
    }

    // An element centred in the canvas, 400 x 200, set up before it wakes as a scene's would be;
    // hidden and off once a frame has started it.
    UIAnim* MakeElement(const std::string& name, bool fades = false, Component* parent = nullptr,
                        NavigationType navigation = NavigationType::None) {
        RectTransform* r = MakeBox(name, parent ? parent : canvas, {0, 0}, {400, 200});
        r->gameObject()->SetActive(false);
        auto* a = r->gameObject()->AddComponent<UIAnim>();
        a->navigation = navigation;
        if (fades) {
            a->animationIn = AnimType::FadeIn;
            a->animationOut = AnimType::FadeOut;
            a->positionStart = a->positionOut = MovePosition::ParentPosition;
        }
        r->gameObject()->SetActive(true);
        return a;
    }
    // Records the element's callbacks and status changes into events.
    void Watch(UIAnim* a) {
        a->OnAnimStatusChanged.Subscribe(
            [this](UIAnimStatus s) { events.push_back(std::string("status ") + Name(s)); });
        a->onShowStart.AddListener([this] { events.push_back("onShowStart"); });
        a->onShowCompleted.AddListener([this] { events.push_back("onShowCompleted"); });
        a->onHideCompleted.AddListener([this] { events.push_back("onHideCompleted"); });
    }
    void Show(UIAnim* a) {
        a->Show([this] { events.push_back("actionOnShowStart"); },
                [this] { events.push_back("actionOnShowCompleted"); },
                [this] { events.push_back("actionOnHideCompleted"); });
    }
    void Hide(UIAnim* a, bool force, const char* label = "onCompleted") {
        a->Hide([this, label] { events.push_back(label); }, force);
    }
    void Settle() { Seconds(0.5); }

    Canvas* canvas = nullptr;
    UIAnimManager* manager = nullptr;
    std::vector<std::string> events;
};

// From each status, each of Show, Hide and a forced Hide: the events that follow until the
// element settles, where it ends and whether it is on. The same for a sliding and a fading one.
TEST_F(UIAnimTest, TransitionsFromEveryStatusWithTheirCallbacksInOrder) {
    using V = std::vector<std::string>;
    const V shown = {"status IsShowing", "actionOnShowStart",     "onShowStart",
                     "status IsShow",    "actionOnShowCompleted", "onShowCompleted"};
    const V hidden = {"status IsHiding", "status IsHide", "actionOnHideCompleted",
                      "onHideCompleted", "onCompleted"};
    const struct {
        UIAnimStatus from;
        const char* op;
        V events;
        UIAnimStatus to;
        bool active;
        const char* warning;
    } cases[] = {
        {UIAnimStatus::IsHide, "show", shown, UIAnimStatus::IsShow, true, nullptr},
        {UIAnimStatus::IsShowing,
         "show",
         {"actionOnShowStart", "onShowStart", "status IsShow", "actionOnShowCompleted",
          "onShowCompleted"},
         UIAnimStatus::IsShow,
         true,
         "Panel Show IsShowing"},
        {UIAnimStatus::IsShow, "show", {}, UIAnimStatus::IsShow, true, "Panel Show IsShow"},
        {UIAnimStatus::IsHiding,
         "show",
         {"status IsHide", "actionOnHideCompleted", "onHideCompleted", "hidden before"},
         UIAnimStatus::IsHide,
         false,
         "Panel Show IsHiding"},
        {UIAnimStatus::IsHide, "hide", {}, UIAnimStatus::IsHide, false, nullptr},
        // The show's own completion never comes: its tween is stopped.
        {UIAnimStatus::IsShowing, "hide", hidden, UIAnimStatus::IsHide, false, nullptr},
        {UIAnimStatus::IsShow, "hide", hidden, UIAnimStatus::IsHide, false, nullptr},
        {UIAnimStatus::IsHiding,
         "hide",
         {"status IsHide", "actionOnHideCompleted", "onHideCompleted", "hidden before"},
         UIAnimStatus::IsHide,
         false,
         nullptr},
        // Forced: the hide plays again from wherever it is, and its callbacks fire again.
        {UIAnimStatus::IsHide,
         "force",
         {"status IsHiding", "status IsHide", "onHideCompleted", "onCompleted"},
         UIAnimStatus::IsHide,
         false,
         nullptr},
        {UIAnimStatus::IsShow, "force", hidden, UIAnimStatus::IsHide, false, nullptr},
        {UIAnimStatus::IsHiding,
         "force",
         {"status IsHide", "actionOnHideCompleted", "onHideCompleted", "onCompleted"},
         UIAnimStatus::IsHide,
         false,
         nullptr},
    };
    for (bool fades : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(fades ? "fading, " : "sliding, ") + "from " + Name(c.from) +
                         ", " + c.op);
            UIAnim* a = MakeElement("Panel", fades);
            Frame();  // started: hidden and off
            ASSERT_FALSE(a->gameObject()->activeSelf());
            if (c.from != UIAnimStatus::IsHide) Show(a);
            if (c.from == UIAnimStatus::IsShow || c.from == UIAnimStatus::IsHiding) Settle();
            if (c.from == UIAnimStatus::IsHiding) Hide(a, false, "hidden before");
            ASSERT_EQ(a->status(), c.from);
            Watch(a);
            events.clear();
            LogCapture log;
            if (std::string(c.op) == "show")
                Show(a);
            else
                Hide(a, std::string(c.op) == "force");
            Settle();
            EXPECT_EQ(events, c.events);
            EXPECT_EQ(a->status(), c.to);
            EXPECT_EQ(a->gameObject()->activeSelf(), c.active);
            if (c.warning)
                EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
            else
                EXPECT_EQ(log.Count(LogLevel::Warning), 0);
            DestroyImmediate(a->gameObject());
        }
    }
}

TEST_F(UIAnimTest, OnlyOneScreenAndOnePopupShowAtATime) {
    UIAnim* a = MakeElement("Popup A", false, nullptr, NavigationType::Popup);
    UIAnim* b = MakeElement("Popup B", false, nullptr, NavigationType::Popup);
    UIAnim* screen = MakeElement("Screen", false, nullptr, NavigationType::Screen);
    UIAnim* plain = MakeElement("Plain");
    Frame();
    LogCapture log;
    a->Show();
    b->Show();  // the same frame: refused
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Popup B Show IsHide"));
    EXPECT_EQ(b->status(), UIAnimStatus::IsHide);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    screen->Show();  // screens and other elements do not wait for popups
    plain->Show();
    EXPECT_EQ(screen->status(), UIAnimStatus::IsShowing);
    EXPECT_EQ(plain->status(), UIAnimStatus::IsShowing);
    Settle();
    b->Show();  // A is shown now, no longer showing
    EXPECT_EQ(b->status(), UIAnimStatus::IsShowing);
    ASSERT_EQ(UIAnimManager::PopupList.size(), 2u);
    ASSERT_EQ(UIAnimManager::ScreenList.size(), 1u);
    Settle();
    a->Hide();
    Settle();
    a->Show();  // listed once, however often shown
    EXPECT_EQ(UIAnimManager::PopupList.size(), 2u);
}

TEST_F(UIAnimTest, AFadingElementStaysInPlaceWhileItsAlphaRises) {
    UIAnim* a = MakeElement("Fader", true);
    a->rectTransform->SetAnchoredPosition({0, 0});
    Frame();
    ASSERT_NE(a->canvasGroup.get(), nullptr);  // added when it woke
    a->Show();
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha, 0);
    float last = 0;
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_EQ(a->rectTransform->anchoredPosition(), (Vector2{0, 0}));
        EXPECT_GE(a->canvasGroup->alpha, last);
        last = a->canvasGroup->alpha;
    }
    EXPECT_FLOAT_EQ(last, 1);
    a->Hide();
    Settle();
    EXPECT_EQ(a->rectTransform->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha, 0);
}

TEST_F(UIAnimTest, ASlidingElementComesFromItsStartEdgeAndLeavesToItsOutEdge) {
    UIAnim* a = MakeElement("Slider");
    a->positionStart = MovePosition::LeftScreenEdge;
    a->positionOut = MovePosition::TopScreenEdge;
    Frame();
    a->Show();
    EXPECT_EQ(a->rectTransform->anchoredPosition(),
              (Vector2{-(640 + 200), 0}));  // at once, before any frame
    Frame(5);
    const Vector2 mid = a->rectTransform->anchoredPosition();
    EXPECT_GT(mid.x, -840);
    EXPECT_LT(mid.x, 0);
    Settle();
    EXPECT_EQ(a->rectTransform->anchoredPosition(), (Vector2{0, 0}));
    a->Hide();
    Settle();
    EXPECT_EQ(a->rectTransform->anchoredPosition(), (Vector2{0, 360 + 100}));
}

TEST_F(UIAnimTest, ChildrenShowAfterTheParentAndStartHidingWhenItsHideStarts) {
    UIAnim* parent = MakeElement("Parent", true);
    UIAnim* child = MakeElement("Child", false, parent);
    UIAnim* alone = MakeElement("Alone", false, parent);
    alone->playWithParent = false;
    parent->timeDelayOut = 0.09f;  // over in the sixth frame
    Frame();
    parent->Show();
    Frame(3);
    EXPECT_EQ(child->status(), UIAnimStatus::IsHide);  // not before the parent is shown
    Settle();
    EXPECT_EQ(parent->status(), UIAnimStatus::IsShow);
    EXPECT_NE(child->status(), UIAnimStatus::IsHide);
    Settle();
    EXPECT_EQ(child->status(), UIAnimStatus::IsShow);
    EXPECT_EQ(alone->status(), UIAnimStatus::IsHide);
    parent->Hide();
    // The parent's tween waits out its delay: so do the children.
    for (int frame = 1; frame <= 5; ++frame) {
        Frame();
        EXPECT_EQ(child->status(), UIAnimStatus::IsShow) << "frame " << frame;
        EXPECT_FLOAT_EQ(parent->canvasGroup->alpha, 1) << "frame " << frame;
    }
    Frame();  // the parent's hide starts: the child's with it
    EXPECT_EQ(child->status(), UIAnimStatus::IsHiding);
    Frame();
    EXPECT_LT(parent->canvasGroup->alpha, 1);
    Settle();
    EXPECT_EQ(child->status(), UIAnimStatus::IsHide);
    EXPECT_FALSE(parent->gameObject()->activeSelf());
}

TEST_F(UIAnimTest, ElementsAnimateWhileTheGameIsPaused) {
    UIAnim* slide = MakeElement("Slide");
    UIAnim* fade = MakeElement("Fade", true);
    Frame();
    Time::SetTimeScale(0);
    slide->Show();
    fade->Show();
    Seconds(0.3);
    EXPECT_EQ(slide->status(), UIAnimStatus::IsShow);
    EXPECT_EQ(fade->status(), UIAnimStatus::IsShow);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha, 1);
}

TEST_F(UIAnimTest, OffScreenPositionsByPositionAndPivot) {
    // The canvas is 1280 x 720 units; the element 200 x 100.
    const struct {
        Vector2 pivot;
        MovePosition position;
        Vector2 at;
    } cases[] = {
        {{0.5f, 0.5f}, MovePosition::TopScreenEdge, {0, 360 + 50}},
        {{0.5f, 0.5f}, MovePosition::RightScreenEdge, {640 + 100, 0}},
        {{0.5f, 0.5f}, MovePosition::BottomScreenEdge, {0, -(360 + 50)}},
        {{0.5f, 0.5f}, MovePosition::LeftScreenEdge, {-(640 + 100), 0}},
        {{0.5f, 0.5f},
         MovePosition::ParentPosition,
         {0, 0}},  // a root canvas's place is its centre
        {{0, 0}, MovePosition::TopScreenEdge, {0, 360}},
        {{0, 0}, MovePosition::LeftScreenEdge, {-640, 0}},
        {{1, 1}, MovePosition::TopScreenEdge, {0, 360 + 100}},
        {{1, 1}, MovePosition::RightScreenEdge, {640 + 200, 0}},
        {{1, 1}, MovePosition::BottomScreenEdge, {0, -(360 + 100)}},
        {{0.25f, 0.75f}, MovePosition::LeftScreenEdge, {-(640 + 50), 0}},
    };
    for (const auto& c : cases) {
        RectTransform* r = MakeBox("Element", canvas, {0, 0}, {200, 100}, c.pivot);
        EXPECT_EQ(UIAnimManager::GetPosBy(r, c.position), c.at)
            << EnumName(c.position) << " pivot " << c.pivot.x << ", " << c.pivot.y;
        DestroyImmediate(r->gameObject());
    }
}

TEST_F(UIAnimTest, OffScreenPositionsFromAStretchedRootAndWithoutRectangles) {
    // A root inside the canvas, inset and moved: its size and its own anchored position count.
    RectTransform* root = MakeBox("Root", canvas, {30, -20}, {1000, 600});
    UIAnimManager::RootRectTransform = root;
    RectTransform* r = MakeBox("Element", root, {0, 0}, {200, 100});
    EXPECT_EQ(UIAnimManager::GetPosBy(r, MovePosition::ParentPosition), (Vector2{30, -20}));
    EXPECT_EQ(UIAnimManager::GetPosBy(r, MovePosition::RightScreenEdge), (Vector2{500 + 100, 0}));
    LogCapture log;
    EXPECT_EQ(UIAnimManager::GetPosBy(r, static_cast<MovePosition>(9)), (Vector2{0, 0}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the "
                     "default setting!"));
    EXPECT_EQ(UIAnimManager::GetPosBy(nullptr, MovePosition::TopScreenEdge), (Vector2{0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[UIAnimaion] GetPosition: "));
    // The static root destroyed: the manager's own rectangle is the root again.
    DestroyImmediate(root->gameObject());
    EXPECT_EQ(UIAnimManager::Root(), canvas->rectTransform());
}

TEST_F(UIAnimTest, DestroyedElementsAreSkippedAndDroppedFromTheLists) {
    UIAnim* a = MakeElement("Popup A", false, nullptr, NavigationType::Popup);
    UIAnim* b = MakeElement("Popup B", false, nullptr, NavigationType::Popup);
    Frame();
    a->Show();
    Destroy(a->gameObject());  // still showing, on its way out at the end of the frame
    LogCapture log;
    b->Show();
    EXPECT_EQ(b->status(), UIAnimStatus::IsShowing);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    Frame();
    ASSERT_EQ(UIAnimManager::PopupList.size(), 1u);
    EXPECT_EQ(UIAnimManager::PopupList[0].get(), b);
    Settle();  // the destroyed one's tween ended with it, quietly
    EXPECT_EQ(b->status(), UIAnimStatus::IsShow);
}

TEST_F(UIAnimTest, TheNewestManagerTakesOverAndADestroyedRootCountsAsMissing) {
    EXPECT_EQ(UIAnimManager::instance.get(), manager);
    EXPECT_EQ(UIAnimManager::RootRectTransform.get(), canvas->rectTransform());
    EXPECT_EQ(UIAnimManager::SafeAreaTransform.get(), canvas->gameObject());
    // The next scene's UI root: the previous one is going (and so is the previous manager).
    Ref<GameObject> old(canvas->gameObject());
    Destroy(canvas->gameObject());
    Canvas* next = MakeCanvas("Next Canvas");
    Ref<GameObject> nextObject(next->gameObject());
    auto* nextManager = next->gameObject()->AddComponent<UIAnimManager>();
    EXPECT_EQ(UIAnimManager::instance.get(), nextManager);
    EXPECT_EQ(UIAnimManager::RootRectTransform.get(), next->rectTransform());
    EXPECT_EQ(UIAnimManager::RootTransform.get(), next->gameObject());
    // A second manager beside it ends the first one's object.
    Canvas* third = MakeCanvas("Third Canvas");
    auto* thirdManager = third->gameObject()->AddComponent<UIAnimManager>();
    Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(UIAnimManager::instance.get(), thirdManager);
    EXPECT_FALSE(nextObject);
    // The root statics still name the live root while it lives.
    EXPECT_EQ(UIAnimManager::Root(), third->rectTransform());
}

TEST_F(UIAnimTest, RoutinesRunOnTheManagerWhenThereIsOne) {
    int steps = 0;
    auto routine = [&steps]() -> Routine {
        ++steps;
        co_await NextFrame{};
        ++steps;
    };
    EXPECT_TRUE(UIAnimManager::StartRoutine(routine()));
    Frame();
    EXPECT_EQ(steps, 2);
    DestroyImmediate(canvas->gameObject());
    EXPECT_FALSE(UIAnimManager::StartRoutine(routine()));
    EXPECT_EQ(steps, 2);
}

TEST_F(UIAnimTest, AnElementFirstShownWhileOffKeepsThatShow) {
    // Never active yet: it has not woken, so Show prepares it.
    RectTransform* r = MakeBox("Late", canvas, {0, 0}, {300, 100});
    r->gameObject()->SetActive(false);
    auto* late = r->gameObject()->AddComponent<UIAnim>();
    late->animationIn = AnimType::FadeIn;
    late->Show();
    EXPECT_EQ(late->status(), UIAnimStatus::IsShowing);
    EXPECT_TRUE(r->gameObject()->activeSelf());
    ASSERT_NE(late->canvasGroup.get(), nullptr);
    Frame();  // its start: it is showing, so it stays on
    EXPECT_TRUE(r->gameObject()->activeSelf());
    Settle();
    EXPECT_EQ(late->status(), UIAnimStatus::IsShow);
    EXPECT_TRUE(r->gameObject()->activeSelf());

    // Shown while its parent is off: the show completes unseen and stands when the parent comes.
    RectTransform* holder = MakeBox("Holder", canvas, {0, 0}, {500, 300});
    holder->gameObject()->SetActive(false);
    RectTransform* inner = MakeBox("Inner", holder, {0, 0}, {300, 100});
    auto* innerAnim = inner->gameObject()->AddComponent<UIAnim>();
    innerAnim->Show();
    Settle();
    EXPECT_EQ(innerAnim->status(), UIAnimStatus::IsShow);
    holder->gameObject()->SetActive(true);
    Frame(2);
    EXPECT_EQ(innerAnim->status(), UIAnimStatus::IsShow);
    EXPECT_TRUE(inner->gameObject()->activeInHierarchy());

    // An element nobody showed is hidden by its start, or shown when it plays at its start.
    UIAnim* quiet = MakeElement("Quiet");
    UIAnim* eager = MakeElement("Eager");
    eager->playAnimAtStart = true;
    Frame();
    EXPECT_FALSE(quiet->gameObject()->activeSelf());
    EXPECT_EQ(eager->status(), UIAnimStatus::IsShowing);
}

TEST_F(UIAnimTest, ElementsFromASceneFileAndItsCallLists) {
    BuildScene(R"({"objects": [
        {"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "UIAnimManager"}],
         "children": [
            {"name": "Popup", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]},
                {"type": "UIAnim", "navigation": "Popup", "positionStart": "TopScreenEdge", "easeIn": "Linear",
                 "timeAnimationIn": 0.5, "onShowCompleted": [{"target": "UI/Open", "method": "SetActive", "argument": "false"}]}]},
            {"name": "Open", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
                "onClick": [{"target": "UI/Popup", "method": "SetShow"}]}]}]},
        {"name": "Other"}]})");
    Frame();
    auto* popup =
        GameObject::Find("UI")->transform()->Find("Popup")->gameObject()->GetComponent<UIAnim>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->easeIn, Ease::Linear);
    EXPECT_FLOAT_EQ(popup->timeAnimationIn, 0.5f);
    EXPECT_EQ(popup->timeDelayIn, 0);  // the defaults of what the file leaves out
    EXPECT_EQ(popup->easeOut, Ease::InCubic);
    EXPECT_FLOAT_EQ(popup->timeAnimationOut, 0.175f);
    EXPECT_EQ(popup->positionOut, MovePosition::BottomScreenEdge);
    EXPECT_TRUE(popup->playWithParent);
    GameObject::Find("UI/Open")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(popup->rectTransform->anchoredPosition(), (Vector2{0, 360 + 100}));
    Seconds(0.25);  // half way, linearly
    EXPECT_NEAR(popup->rectTransform->anchoredPosition().y, 230, 1);
    Seconds(0.3);
    EXPECT_FALSE(GameObject::Find("UI/Open"));  // the show's completion list ran
    EXPECT_TRUE(UiMethods::Call(popup->gameObject(), "SetHide", UiArgs{"true"}));
    EXPECT_EQ(popup->status(), UIAnimStatus::IsHiding);
}

}  // namespace
}  // namespace uifw

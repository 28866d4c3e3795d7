#pragma once
// A screen, popup or panel that appears and disappears with a short tween: it slides in from a
// screen edge to its place (anchored position 0, 0) and out to an edge, or fades in and out
// where it stands. Tweens run on real time, so the UI animates while the game is paused.
//
//   IsHide -> IsShowing (Show) -> IsShow (show tween done) -> IsHiding (Hide) -> IsHide (object
//   off)
//
// Only one screen and one popup may be in the middle of showing at a time (UIAnimManager keeps
// the lists). Child elements with playWithParent show when this one's show is done and start
// hiding when its hide starts.
//
// Authoring: a sliding element sits centred in the UI root with a centred pivot (the edges'
// distances count half its size); a fading element starts at ParentPosition, where it stays.
#include <functional>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiEvent.h"
#include "ui/UIAnimTypes.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Base {

class UIAnim : public engine::Behaviour {
public:
    NavigationType navigation = NavigationType::None;
    bool playWithParent = true;    // a parent element shows and hides this one with itself
    bool playAnimAtStart = false;  // shows when it starts; otherwise it starts hidden (off)

    UIAnimStatus status() const { return status_; }
    // A different value raises OnAnimStatusChanged.
    void SetStatus(UIAnimStatus value);
    engine::Event<UIAnimStatus> OnAnimStatusChanged;

    AnimType animationIn = AnimType::SlideIn;
    engine::Ease easeIn = engine::Ease::OutCubic;
    MovePosition positionStart = MovePosition::BottomScreenEdge;
    float timeAnimationIn = 0.25f;  // (s, real time)
    float timeDelayIn = 0;          // (s, real time)
    engine::UiEvent<> onShowStart;
    engine::UiEvent<> onShowCompleted;

    AnimType animationOut = AnimType::SlideOut;
    engine::Ease easeOut = engine::Ease::InCubic;
    MovePosition positionOut = MovePosition::BottomScreenEdge;
    float timeAnimationOut = 0.175f;  // (s, real time)
    float timeDelayOut = 0;           // (s, real time)
    engine::UiEvent<> onHideCompleted;

    engine::Ref<engine::RectTransform> rectTransform;  // found when it wakes (or is first used)
    engine::Ref<engine::CanvasGroup> canvasGroup;      // fading elements only
    std::function<void()> actionOnHideCompleted;       // given by the last Show, for the next hide
    std::vector<engine::Ref<UIAnim>> listAnimation;    // children that play with it, on first use

    // Only from IsHide, and not while another screen (popup) is showing; a refusal logs a
    // warning and changes nothing.
    void Show(std::function<void()> actionOnShowStart = {},
              std::function<void()> actionOnShowCompleted = {},
              std::function<void()> actionOnHideCompleted = {});
    void SetShow() { Show(); }
    // Only while showing or shown, unless forced (which replays the hide from any status).
    void Hide(std::function<void()> onCompleted = {}, bool force = false);
    void SetHide(bool force) { Hide({}, force); }
    bool isAnimation() const {
        return status_ == UIAnimStatus::IsShowing || status_ == UIAnimStatus::IsHiding;
    }
    void ShowChilds();
    void HideChilds();
    void SetActive(bool active);

    void Awake() override;
    void Start() override;

    template <typename F>
    static void Reflect(F& f) {
        f("navigation", &UIAnim::navigation);
        f("playWithParent", &UIAnim::playWithParent);
        f("playAnimAtStart", &UIAnim::playAnimAtStart);
        f("animationIn", &UIAnim::animationIn);
        f("easeIn", &UIAnim::easeIn);
        f("positionStart", &UIAnim::positionStart);
        f("timeAnimationIn", &UIAnim::timeAnimationIn);
        f("timeDelayIn", &UIAnim::timeDelayIn);
        f("onShowStart", &UIAnim::onShowStart);
        f("onShowCompleted", &UIAnim::onShowCompleted);
        f("animationOut", &UIAnim::animationOut);
        f("easeOut", &UIAnim::easeOut);
        f("positionOut", &UIAnim::positionOut);
        f("timeAnimationOut", &UIAnim::timeAnimationOut);
        f("timeDelayOut", &UIAnim::timeDelayOut);
        f("onHideCompleted", &UIAnim::onHideCompleted);
    }

private:
    // The rectangle and, for a fading element, its transparency group (added when missing).
    // At its wake and at each show and hide: an element may be shown while its object is off
    // (before it woke).
    void Prepare();
    bool fades() const {
        return animationIn == AnimType::FadeIn || animationOut == AnimType::FadeOut;
    }
    void CollectChildren();

    UIAnimStatus status_ = UIAnimStatus::IsHide;
    bool warnedNoRect_ = false;
    bool childrenCollected_ = false;
};

// The call-list methods of elements: "SetShow", "SetHide" (argument "true" forces),
// "ShowChilds", "HideChilds".
void RegisterUIAnimMethods();

}  // namespace Base

/*
 * Takes one UI element through its show and hide cycle, with status_ as the gate that decides
 * which requests are accepted. Show and Hide both refresh the component references through
 * Prepare, change the status, pick one tween and leave the rest to its callbacks. Those callbacks
 * raise the events, pass the request on to child elements and settle the final status. Screens and
 * popups are also checked against the shared lists in UIAnimManager, which can refuse a show.
 */
#include "ui/UIAnim.h"

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIAnimManager.h"

namespace Base {

namespace {
const char* StatusName(UIAnimStatus s) {
    const char* name = engine::EnumName(s);
    return name ? name : "?";
}
}  // namespace

// The field is written before the event goes out, so a listener that reads status() already sees
// the new value. Setting the current value again raises nothing.
void UIAnim::SetStatus(UIAnimStatus value) {
    if (value == status_) return;
    status_ = value;
    OnAnimStatusChanged.Invoke(value);
}

// Repeated calls look up only what is still missing, and the missing-rectangle warning is logged
// once per element.
void UIAnim::Prepare() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    if (!rectTransform && !warnedNoRect_) {
        warnedNoRect_ = true;
        engine::Log::Warning("[UIAnimaion] " + gameObject()->name +
                             " has no rectangle: it shows and hides in place");
    }
    // Also for an element made to fade after it woke (settings changed in code).
    if (fades() && !canvasGroup) {
        canvasGroup = GetComponent<engine::CanvasGroup>();
        if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    }
}

void UIAnim::Awake() {
    Prepare();
    // The status starts hidden. A show or hide begun before the object first woke (an element
    // shown while its object was off) stands.
}

void UIAnim::Start() {
    // Only an element nobody has shown yet: a show begun before its start is kept.
    if (status_ != UIAnimStatus::IsHide) return;
    if (playAnimAtStart)
        Show();
    else
        gameObject()->SetActive(false);
}

void UIAnim::Show(std::function<void()> actionOnShowStart,
                  std::function<void()> actionOnShowCompleted,
                  std::function<void()> actionOnHideCompleted_) {
    Prepare();
    // 1.
    bool refused = status_ != UIAnimStatus::IsHide;
    // Screens compete only with screens and popups with popups. An element with
    // NavigationType::None skips this check.
    if (!refused && navigation != NavigationType::None) {
        auto& list = navigation == NavigationType::Popup ? UIAnimManager::PopupList
                                                         : UIAnimManager::ScreenList;
        refused = UIAnimManager::AnyShowing(list, this);
    }
    // A refused show drops all three callbacks passed to it, and an earlier stored
    // actionOnHideCompleted stays in place.
    if (refused) {
        engine::Log::Warning(gameObject()->name + " Show " + StatusName(status_));
        return;
    }
    // 2.
    SetStatus(UIAnimStatus::IsShowing);
    if (navigation == NavigationType::Screen)
        UIAnimManager::AddOnce(UIAnimManager::ScreenList, this);
    else if (navigation == NavigationType::Popup)
        UIAnimManager::AddOnce(UIAnimManager::PopupList, this);
    // 3.
    if (canvasGroup) canvasGroup->alpha = 0;
    // The status is already IsShowing when the object turns on, so a Start that runs after this
    // returns early instead of switching the object off again.
    gameObject()->SetActive(true);
    engine::RectTransform* rect = rectTransform.get();
    if (rect) {
        engine::Tween::Kill(static_cast<engine::Object*>(rect), true);
        rect->SetAnchoredPosition(UIAnimManager::GetPosBy(rect, positionStart));
    }
    // 4.
    engine::Tween tween;
    // The presence of a group decides the effect, not animationIn: with FadeOut set alone, Prepare
    // still finds or adds a group, and the show fades too.
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        engine::Tween::Kill(static_cast<engine::Object*>(group));
        tween = engine::TweenFade(group, 1, timeAnimationIn);
    } else if (rect) {
        tween = engine::TweenAnchoredPosition(rect, {0, 0}, timeAnimationIn);
    } else {
        // Moves nothing and serves as a timer, so the delay, callbacks and status changes still
        // happen. With this element as its target, Hide can find and kill it.
        tween = engine::Tween::Create(nullptr, timeAnimationIn).SetTarget(this);
    }
    engine::Ref<UIAnim> self(this);
    // The status is IsShowing during the delay as well: with timeDelayIn 0.5 and timeAnimationIn
    // 0.25, IsShow comes about 0.75 s after the call.
    tween.SetDelay(timeDelayIn)
        .SetEase(easeIn)
        .SetUpdate(true)
        .OnStart([self, start = std::move(actionOnShowStart)] {
            if (start) start();
            if (self) self->onShowStart.Invoke();
        })
        .OnComplete([self, completed = std::move(actionOnShowCompleted)] {
            if (!self) return;
            self->ShowChilds();
            self->SetStatus(UIAnimStatus::IsShow);
            if (completed) completed();
            // The caller's callback may have destroyed the element, hence the second test of self.
            if (self) self->onShowCompleted.Invoke();
        });
    // 5.
    actionOnHideCompleted = std::move(actionOnHideCompleted_);
}

// An ignored call never runs onCompleted. That includes an unforced call while already hiding, so
// a second Hide neither restarts the tween nor replaces the first caller's callback.
void UIAnim::Hide(std::function<void()> onCompleted, bool force) {
    Prepare();
    if (status_ != UIAnimStatus::IsShowing && status_ != UIAnimStatus::IsShow && !force) return;
    SetStatus(UIAnimStatus::IsHiding);
    engine::Tween tween;
    engine::RectTransform* rect = rectTransform.get();
    // The choice follows the same order as in Show, so the kill reaches the target a running show
    // uses, and the two tweens don't drive one value in opposite directions.
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        engine::Tween::Kill(static_cast<engine::Object*>(group));
        tween = engine::TweenFade(group, 0, timeAnimationOut);
    } else if (rect) {
        engine::Tween::Kill(static_cast<engine::Object*>(rect));
        tween = engine::TweenAnchoredPosition(rect, UIAnimManager::GetPosBy(rect, positionOut),
                                              timeAnimationOut);
    } else {
        engine::Tween::Kill(static_cast<engine::Object*>(this));
        tween = engine::Tween::Create(nullptr, timeAnimationOut).SetTarget(this);
    }
    engine::Ref<UIAnim> self(this);
    tween.SetDelay(timeDelayOut)
        .SetEase(easeOut)
        .SetUpdate(true)
        .OnStart([self] {
            if (self) self->HideChilds();
        })
        .OnComplete([self, completed = std::move(onCompleted)] {
            // An element destroyed during its hide ends here: neither the caller's callback nor
            // the stored one runs.
            if (!self) return;
            self->SetStatus(UIAnimStatus::IsHide);
            // Moved out and cleared before the call, so it serves one hide only, and a callback
            // that stores a new one doesn't have it wiped afterwards.
            std::function<void()> once = std::move(self->actionOnHideCompleted);
            self->actionOnHideCompleted = nullptr;
            if (once) once();
            if (self) self->onHideCompleted.Invoke();
            if (completed) completed();
            if (self) self->gameObject()->SetActive(false);
        });
}

// Looks at direct children, and only once: a child added later, or one whose playWithParent
// changes later, doesn't alter the list.
void UIAnim::CollectChildren() {
    if (childrenCollected_) return;
    childrenCollected_ = true;
    for (engine::Transform* child : transform()->children())
        if (auto* anim = child->gameObject()->GetComponent<UIAnim>(); anim && anim->playWithParent)
            listAnimation.emplace_back(anim);
}

void UIAnim::ShowChilds() {
    CollectChildren();
    for (const auto& child : listAnimation)
        if (child) child->Show();
}

// Children already hidden or hiding ignore the call, and the parent's own hide doesn't wait for
// the others to finish.
void UIAnim::HideChilds() {
    CollectChildren();
    for (const auto& child : listAnimation)
        if (child) child->Hide();
}

void UIAnim::SetActive(bool active) { gameObject()->SetActive(active); }

void RegisterUIAnimMethods() {
    using engine::UiArgs;
    using engine::UiMethods;
    UiMethods::Register<UIAnim>("SetShow", [](UIAnim& a, const UiArgs&) { a.SetShow(); });
    UiMethods::Register<UIAnim>("SetHide",
                                [](UIAnim& a, const UiArgs& args) { a.SetHide(args.Bool()); });
    UiMethods::Register<UIAnim>("ShowChilds", [](UIAnim& a, const UiArgs&) { a.ShowChilds(); });
    UiMethods::Register<UIAnim>("HideChilds", [](UIAnim& a, const UiArgs&) { a.HideChilds(); });
}

}  // namespace Base

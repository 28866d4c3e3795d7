/*
 * Counts the pointers over and pressing a widget, derives one state from them and the interactable
 * switch, and tints the target graphic to match. Event handlers adjust a count and then call
 * ApplyState. Update calls it too, because a canvas group above can change without an event
 * arriving here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    // Forgets held pointers, so the widget does not come back highlighted or pressed when enabled
    // again.
    inside_ = down_ = 0;
    ApplyState(true);
}

void Selectable::Update() { ApplyState(false); }

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) down_ = 0;
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && groups_.InteractableFor(gameObject());
}

// The order of the tests is the priority: disabled beats pressed, and pressed beats highlighted.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (down_ > 0) return State::Pressed;
    if (inside_ > 0) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState(bool instant) {
    State s = currentState();
    // Makes the call in each frame cheap and keeps a running fade from restarting. shownOnce_ lets
    // the first call through although shown_ already starts as Normal.
    if (s == shown_ && shownOnce_) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = s == State::Disabled      ? colors.disabledColor
              : s == State::Pressed     ? colors.pressedColor
              : s == State::Highlighted ? colors.highlightedColor
                                        : colors.normalColor;
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    ++down_;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // The count may already be 0, since SetInteractable and OnDisable clear it and a press while
    // disabled is not counted.
    if (down_ > 0) --down_;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++inside_;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    if (inside_ > 0) --inside_;
    ApplyState(false);
}

}  // namespace engine

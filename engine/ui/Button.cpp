#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    ++held_;
    onPress.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (held_ == 0) return;
    --held_;
    onRelease.Invoke();
}

void Button::OnDisable() {
    // A held control let go by hiding it must not stay held.
    bool wasHeld = held_ > 0;
    held_ = 0;
    Selectable::OnDisable();
    if (wasHeld) onRelease.Invoke();
}

}  // namespace engine

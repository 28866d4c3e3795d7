/*
 * Keeps a 0..1 value and a handle size, and shows both by setting the handle's anchors within its
 * track. A press records where the handle was grabbed, then press and drag alike go through
 * UpdateDrag, which turns the pointer position into a value for Set. Set stores the value, moves
 * the handle and reports the change.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Scrollbar::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}
bool Scrollbar::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Scrollbar::value() const {
    float v = Mathf::Clamp01(value_);
    // With 5 steps the stops lie 0.25 apart, so a stored 0.3 reads as round(1.2) / 4 = 0.25.
    // Counts of 0 and 1 skip this, which also avoids dividing by zero.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
    // Stepped values are compared, so movement within one step raises no event.
    float before = value();
    value_ = Mathf::Clamp01(v);
    float after = value();
    UpdateVisuals();
    if (notify && after != before) onValueChanged.Invoke(after);
}

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    int a = axis();
    float v = value(), s = size_;
    // The handle travels just the track it does not cover: value 0.5 and size 0.2 span 0.4 to 0.6.
    float start = v * (1 - s);
    Vector2 lo{0, 0}, hi{1, 1};
    if (reversed()) {
        SetAxis(lo, a, 1 - start - s);
        SetAxis(hi, a, 1 - start);
    } else {
        SetAxis(lo, a, start);
        SetAxis(hi, a, start + s);
    }
    handle->SetAnchors(lo, hi);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    // Stays zero for a press outside the handle, which centres the handle on the pointer.
    grabOffset_ = {};
    if (RectTransform* handle = handleRect.get()) {
        Vector2 local = handle->WorldToLocal(e.position);
        if (handle->rect().Contains(local)) grabOffset_ = local - handle->rect().center();
    }
    UpdateDrag(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = handleRect.get();
    RectTransform* track = handle ? handle->parentRect() : nullptr;
    if (!track) return;
    int a = axis();
    UiRect r = track->rect();
    float trackSize = Axis(r.size(), a);
    float remaining = trackSize * (1 - size_);
    // A handle that fills the track has nowhere to go, and the division below needs free length.
    if (remaining <= 0) return;
    // Where the handle's lower edge would be with the grab point under the pointer.
    float centre = Axis(track->WorldToLocal(e.position) - grabOffset_ - r.min(), a);
    float corner = centre - trackSize * size_ * 0.5f;
    float v = corner / remaining;
    SetValue(reversed() ? 1 - v : v);
}

}  // namespace engine

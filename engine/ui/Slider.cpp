/*
 * Keeps a value within two limits and converts it to anchors for the fill and the handle, and
 * pointer positions back to a value. Changes from code and from dragging meet in Set, which
 * clamps, redraws and then notifies. Awake clamps the stored value first, without raising an
 * event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}
bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // The limits may be given in descending order: 10 and 0 still clamp to 0..10, while
    // normalizedValue runs from 10 down to 0.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::value() const { return ClampValue(value_); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Passes the old value through the new limit. If the maximum drops to 5 while the value is 8,
    // 5 is stored and listeners are told.
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // Equal limits span no range to divide by, so the slider shows its start.
    if (minValue_ == maxValue_) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(n)));
}

void Slider::Awake() {
    Selectable::Awake();
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // The fill grows from the starting edge: 0.3 covers 0 to 0.3, or 0.7 to 1 when reversed.
        if (reversed())
            SetAxis(lo, a, 1 - n);
        else
            SetAxis(hi, a, n);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float p = reversed() ? 1 - n : n;
        // Both anchors meet at one point along the axis, so the handle is placed there rather than
        // stretched.
        SetAxis(lo, a, p);
        SetAxis(hi, a, p);
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The pointer is measured in the handle's parent, else the fill's parent, else the slider's
    // own rectangle.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    UiRect r = area->rect();
    int a = axis();
    float size = Axis(r.size(), a);
    if (size <= 0) return;
    // In an area 200 wide starting at -100, a pointer at local 50 gives 150 / 200 = 0.75, or 0.25
    // when reversed. SetNormalizedValue clamps positions beyond the ends.
    float n = (Axis(area->WorldToLocal(e.position), a) - Axis(r.min(), a)) / size;
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace engine

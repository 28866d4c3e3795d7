/*
 * Defines the slider's state and the direction type that the scrollbar shares. Limits, value and
 * rounding are private because their setters must clamp, redraw and notify together. The
 * rectangles and the direction are plain fields, read whenever the visuals are updated or a drag
 * is handled.
 */
#pragma once
// A value between a minimum and a maximum, shown by a fill bar and a handle, set by pressing
// and dragging along its direction.
#include "engine/core/Reflection.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// The order must match the names listed at the end of this header. The first two run along axis 0,
// the others along axis 1.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Assigning this moves nothing by itself; the fill and handle follow at the next visual
    // update.
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float value() const;
    void SetValue(float v);
    // Clamps and redraws like SetValue but raises no event, so a listener can write a value back
    // without triggering itself.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Without the threshold the value follows the pointer from its first small movement.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    template <typename F>
    static void Reflect(F& f) {
        ReflectSelectable<Slider>(f);
        f("fillRect", &Slider::fillRect);
        f("handleRect", &Slider::handleRect);
        f("direction", &Slider::direction);
        f("minValue", &Slider::minValue_);
        f("maxValue", &Slider::maxValue_);
        f("wholeNumbers", &Slider::wholeNumbers_);
        // Binds the raw field, so a value written through reflection bypasses Set; Awake clamps it
        // afterwards.
        f("value", &Slider::value_);
        f("onValueChanged", &Slider::onValueChanged);
    }

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const;
    bool reversed() const;

    // value_ may lie outside the limits until Awake, which is why value() clamps on reading as
    // well.
    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine

KS_ENUM_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

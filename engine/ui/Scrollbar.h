#pragma once
// A handle in a track: value 0..1 is the handle's position along the free part of the track,
// size 0..1 the handle's share of the track. Dragging the handle (or pressing the track, which
// jumps the handle there) sets the value.
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    int numberOfSteps = 0;  // 0: continuous
    UiEvent<float> onValueChanged;

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    template <typename F>
    static void Reflect(F& f) {
        ReflectSelectable<Scrollbar>(f);
        f("handleRect", &Scrollbar::handleRect);
        f("direction", &Scrollbar::direction);
        f("value", &Scrollbar::value_);
        f("size", &Scrollbar::size_);
        f("numberOfSteps", &Scrollbar::numberOfSteps);
        f("onValueChanged", &Scrollbar::onValueChanged);
    }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const;
    bool reversed() const;
    float value_ = 0, size_ = 0.2f;
    Vector2 grabOffset_;
};

}  // namespace engine

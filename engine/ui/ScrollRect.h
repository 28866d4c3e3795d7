#pragma once
// A scroll view: content larger than the viewport moved by dragging, the wheel or the
// scrollbars. Normalized positions are 0..1 per axis (0 left / bottom, 1 right / top).
// Movement past the edges is free, springs back (elastic) or is stopped (clamped); after a
// drag the content glides on and slows down (inertia). Dragging can be switched off while
// the scrollbars and the wheel still work. Runs on real time, so it scrolls while paused.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // defaults to its own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool draggable = true;  // false: the pointer cannot drag the content
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // (s) spring-back time
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float scrollSensitivity = 1;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UiEvent<> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    // Moves the content at once, as little as it takes, so that the rectangle (a descendant of
    // the content) lies inside the viewport with `margin` UI units to spare, on the axes that
    // scroll, without taking the content past its edges. False when there is nothing to move.
    bool ScrollIntoView(const RectTransform& target, float margin = 0);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool wantsDrag() const override { return draggable && isActiveAndEnabled(); }
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e, Vector2 notches) override;

    template <typename F>
    static void Reflect(F& f) {
        f("content", &ScrollRect::content);
        f("viewport", &ScrollRect::viewport);
        f("horizontal", &ScrollRect::horizontal);
        f("vertical", &ScrollRect::vertical);
        f("draggable", &ScrollRect::draggable);
        f("movementType", &ScrollRect::movementType);
        f("elasticity", &ScrollRect::elasticity);
        f("inertia", &ScrollRect::inertia);
        f("decelerationRate", &ScrollRect::decelerationRate);
        f("scrollSensitivity", &ScrollRect::scrollSensitivity);
        f("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
        f("verticalScrollbar", &ScrollRect::verticalScrollbar);
        f("onValueChanged", &ScrollRect::onValueChanged);
    }

private:
    RectTransform* viewRect() const;
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(Vector2 offset);
    void Hook(Scrollbar* bar, int axis, EventToken& token);

    mutable UiRect viewBounds_, contentBounds_;
    Vector2 velocity_;
    Vector2 pointerStart_, contentStart_;
    Vector2 prevPosition_;
    UiRect prevViewBounds_, prevContentBounds_;
    bool dragging_ = false;
    bool hasPrev_ = false;
    Ref<Scrollbar> hookedH_, hookedV_;
    EventToken tokenH_ = 0, tokenV_ = 0;
};

}  // namespace engine

KS_ENUM_NAMES(engine::ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped");

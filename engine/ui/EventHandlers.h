#pragma once
// Pointer events and the interfaces widgets implement to receive them. An event goes to the
// object under the pointer or, when that object has no handler of its kind, to the nearest
// parent that has one.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;               // -1 the mouse, else the finger id
    Vector2 position;                 // (pixels) origin bottom-left
    Vector2 delta;                    // (pixels) since the previous frame
    Vector2 pressPosition;            // where the press began
    Ref<GameObject> pointerEnter;     // the object under the pointer (raycast hit)
    Ref<GameObject> pointerPress;     // the object that took the press (gets up and click)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;      // the object that takes drags
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool pressed = false;  // button or finger down
    int clickCount = 0;
    float clickTime = 0;                   // (s, real time) of the last click
    std::vector<Ref<GameObject>> hovered;  // objects the pointer is inside, leaf first
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
    // False: drags pass on to the parents (a scroll view whose dragging is switched off).
    virtual bool wantsDrag() const { return true; }
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e, Vector2 notches) = 0;
};

}  // namespace engine

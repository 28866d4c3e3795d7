#pragma once
// Routes the mouse and every finger to the topmost widget under it (highest canvas first,
// then the last drawn graphic that is a raycast target). Each pointer has its own state, so
// two fingers can hold two buttons at once. A press goes to the nearest handler at or above
// the hit object; the release goes to the same object, and a click follows when the pointer
// is released over it (a press and release within one frame, as a touchpad's tap, too). A
// drag begins once the pointer moved dragThreshold pixels (at once for widgets that ask), and
// a widget that only takes clicks loses the press to a dragged parent (a scroll view).
//
// The pointer is hit-tested again only when it moved, is pressed, held or released, or the
// object tree changed (HierarchyVersion); otherwise the last hit stands. So a widget that
// slides under a still pointer is entered when the pointer next moves.
#include <cstdint>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

class Canvas;
class GameObject;

struct PointerSample {
    int id;            // -1 the mouse, else the finger id
    Vector2 position;  // (pixels) origin bottom-left
    bool down;         // button or finger down
};

class EventSystem {
public:
    // The current engine's event system (the UI system is added when missing).
    static EventSystem* current();

    float dragThreshold = 10;  // (pixels)

    // Whether the pointer (-1 the mouse; a finger id) is over a UI object that catches it.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    static bool IsPointerOverUi(int pointerId = -1);
    // The topmost raycast target at a screen point, or null.
    GameObject* RaycastTop(Vector2 screenPoint) const;
    // All raycast targets at the point, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;

    // One frame of pointers: every pointer that is down or still tracked, a pointer listed
    // again for each further change within the frame (pressed, then released). Pointers
    // missing from the list are released at their last position.
    void Process(const std::vector<PointerSample>& samples, Vector2 wheelNotches = {});
    // Reads the mouse and touches from Input and processes them.
    void ProcessInput();

    // Presses and releases a pointer at the centre of the object's rectangle, through the
    // normal routing (so covered or disabled widgets behave as they would for a player).
    static void Click(GameObject* object);

    const PointerEventData* pointer(int id) const;
    void Reset();

private:
    // The mouse's samples of this frame: one, or one per change of the button when it was
    // pressed and released within the frame.
    void MouseSamples(std::vector<PointerSample>& samples) const;
    void ProcessPointer(PointerEventData& e, const PointerSample& s, bool pressedNow,
                        bool releasedNow);
    void HandleEnterExit(PointerEventData& e, GameObject* target);
    void ProcessDrag(PointerEventData& e);

    // The last hit test of a pointer.
    struct LastHit {
        Ref<GameObject> hit;
        Vector2 position;
        std::uint64_t hierarchy = 0;
    };

    std::map<int, PointerEventData> pointers_;
    std::map<int, bool> overUi_;
    std::map<int, LastHit> lastHits_;
    std::vector<PointerSample> samples_;     // scratch of ProcessInput
    mutable std::vector<Canvas*> canvases_;  // scratch of the hit tests
    mutable std::vector<GraphicEntry> entries_;
};

// Sending events: the first object at or above the target with a live component of the
// handler kind receives it (on every such component).
class ExecuteEvents {
public:
    template <typename H>
    static GameObject* GetEventHandler(GameObject* target);
    template <typename H, typename F>
    static bool Execute(GameObject* target, F&& call);
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* target, F&& call) {
        GameObject* handler = GetEventHandler<H>(target);
        if (handler) Execute<H>(handler, call);
        return handler;
    }
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiCast.h"

namespace engine {

template <typename H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* target) {
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* h = UiCast<H>(c.get()); h && c->isActiveAndEnabled()) {
                if constexpr (std::is_same_v<H, IDragHandler>)
                    if (!h->wantsDrag()) continue;
                return t->gameObject();
            }
    return nullptr;
}

template <typename H, typename F>
bool ExecuteEvents::Execute(GameObject* target, F&& call) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && UiCast<H>(c.get())) handlers.emplace_back(c.get());
    for (auto& r : handlers)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*UiCast<H>(c));
    return !handlers.empty();
}

}  // namespace engine

/*
 * Turns pointer samples into enter, exit, press, release, click, drag and scroll calls on UI
 * objects. ProcessInput builds the samples from Input, Process plays them in order through
 * ProcessPointer, and that hit-tests the point and hands over to HandleEnterExit and ProcessDrag.
 * What a pointer did before is kept per id in pointers_, overUi_ and lastHits_, so presses and
 * releases are found by comparing a sample with the stored state. Click feeds made-up samples into
 * the same path.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {
// Being non-negative, this id is treated as a finger: Process forgets it after its release, and
// ProcessInput has to leave it out when it looks for vanished fingers.
constexpr int kClickPointerId = 1 << 20;  // the pointer Click() uses
constexpr float kDoubleClickSeconds = 0.3f;

// The nearest object at or above both a and b, found by checking each ancestor of a against the
// whole parent chain of b. Null when either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (Transform* t = a ? a->transform() : nullptr; t; t = t->parent())
        for (Transform* u = b ? b->transform() : nullptr; u; u = u->parent())
            if (t == u) return t->gameObject();
    return nullptr;
}
}  // namespace

EventSystem* EventSystem::current() {
    if (!Engine::HasCurrent()) return nullptr;
    return &UiSystem::Get().events();
}

namespace {
// Every raycast target at the point, topmost first, until visit returns false.
template <typename F>
void ForEachHit(Vector2 point, std::vector<Canvas*>& canvases, std::vector<GraphicEntry>& entries, F&& visit) {
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    ui->SortedRootCanvases(canvases);
    // Canvases and graphics are both walked backwards, because what is drawn last lies on top. The
    // two vectors are the caller's scratch, so visit must not start another hit test that uses
    // them.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        if (c->renderMode == CanvasRenderMode::WorldSpace) continue;  // no world-space pointer yet
        entries.clear();
        CollectGraphics(c, entries);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->raycastTarget || !e->blocksRaycasts) continue;
            if (e->clip && !e->clip->Contains(point)) continue;
            if (g->Raycast(point) && !visit(g->gameObject())) return;
        }
    }
}
}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 point) const {
    std::vector<GameObject*> hits;
    ForEachHit(point, canvases_, entries_, [&](GameObject* go) {
        hits.push_back(go);
        return true;
    });
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 point) const {
    GameObject* top = nullptr;
    ForEachHit(point, canvases_, entries_, [&](GameObject* go) {
        top = go;
        return false;
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Answers from what the last processed sample recorded, without a new hit test. Once the mouse
    // has been sampled its own entry decides, and the search through the fingers below is not
    // reached.
    if (auto it = overUi_.find(pointerId); it != overUi_.end()) return it->second;
    if (pointerId == -1)  // on a touch screen, any finger
        for (auto& [id, over] : overUi_)
            if (id >= 0 && over) return true;
    return false;
}

bool EventSystem::IsPointerOverUi(int pointerId) {
    EventSystem* es = current();
    return es && es->IsPointerOverGameObject(pointerId);
}

// The result points into the map: it stays valid while other pointers come and go, but not after
// this one is lifted and forgotten or after Reset.
const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Drops all pointer state without sending release, exit or end-of-drag events. Process holds
// references into these maps while handlers run, so this belongs outside event handling.
void EventSystem::Reset() {
    pointers_.clear();
    overUi_.clear();
    lastHits_.clear();
}

void EventSystem::ProcessInput() {
    if (!InputSystem::current()) return;
    std::vector<PointerSample>& samples = samples_;
    samples.clear();
    if (Input::touchSupported()) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            // A cancelled touch counts as lifted too and goes through the same release as an ended
            // one.
            bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            samples.push_back({t.fingerId, t.position, down});
        }
        // Fingers that vanished without an end are released where they were.
        for (auto& [id, e] : pointers_)
            if (id >= 0 && id != kClickPointerId &&
                std::none_of(samples.begin(), samples.end(),
                             [&](const PointerSample& s) { return s.id == id; }))
                samples.push_back({id, e.position, false});
    } else {
        MouseSamples(samples);
    }
    Process(samples, Input::mouseScrollDelta());
}

void EventSystem::MouseSamples(std::vector<PointerSample>& samples) const {
    const Vector2 at = Input::mousePosition();
    const bool held = Input::GetMouseButton(0);
    if (!Input::GetMouseButtonDown(0) || !Input::GetMouseButtonUp(0)) {
        samples.push_back({-1, at, held});
        return;
    }
    // The button went both ways within the frame (a touchpad tap sends its press and release
    // together): each change is played in turn, so the tap is a click and the state the
    // frame ends in is the one kept.
    const PointerEventData* mouse = pointer(-1);
    // Starts from the state the last Process left. Button up before and up now gives press,
    // release; up before but held now gives press, release, press. The loop plays at least two
    // changes and stops when the state matches held.
    bool down = mouse && mouse->pressed;
    int changes = 0;
    do {
        down = !down;
        samples.push_back({-1, at, down});
    } while (++changes < 2 || down != held);
}

// A tracked pointer without a sample is neither moved nor released here; releasing vanished
// fingers is the work of ProcessInput.
void EventSystem::Process(const std::vector<PointerSample>& samples, Vector2 wheel) {
    bool mouseSampled = false;
    for (const PointerSample& s : samples) {
        mouseSampled = mouseSampled || s.id == -1;
        auto [it, isNew] = pointers_.try_emplace(s.id);
        PointerEventData& e = it->second;
        // A new pointer starts at its sample's position, so its first delta is zero rather than a
        // jump from the origin.
        if (isNew) {
            e.pointerId = s.id;
            e.position = s.position;
        }
        // Both edges come from the stored pressed flag, which ProcessPointer updates, so several
        // samples of one pointer in the same list each see the result of the one before.
        bool pressedNow = s.down && !e.pressed;
        bool releasedNow = !s.down && e.pressed;
        ProcessPointer(e, s, pressedNow, releasedNow);
    }
    // The wheel scrolls what the mouse is over once its samples (a tap may give several) are in.
    if (mouseSampled && (wheel.x != 0 || wheel.y != 0))
        if (auto it = pointers_.find(-1); it != pointers_.end())
            if (GameObject* hit = it->second.pointerEnter.get())
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
                    hit, [&](IScrollHandler& h) { h.OnScroll(it->second, wheel); });
    // Fingers are forgotten once lifted.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // The mouse entry stays, since a mouse goes on hovering with its button up. The three maps
        // are cleared together so that a reused finger id starts afresh.
        if (it->first >= 0 && !it->second.pressed) {
            overUi_.erase(it->first);
            lastHits_.erase(it->first);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::ProcessPointer(PointerEventData& e, const PointerSample& s, bool pressedNow,
                                 bool releasedNow) {
    e.delta = s.position - e.position;
    e.position = s.position;
    // A still pointer over an unchanged tree hits what it hit before.
    const std::uint64_t hierarchy = HierarchyVersion::current();
    auto [last, first] = lastHits_.try_emplace(e.pointerId);
    GameObject* hit;
    if (!first && !pressedNow && !releasedNow && !e.pressed && last->second.position == s.position &&
        last->second.hierarchy == hierarchy) {
        hit = last->second.hit.get();
    } else {
        hit = RaycastTop(e.position);
        // The stamp is the version read before any handler runs. If a handler below changes the
        // tree, the version moves on and the next sample is hit-tested again.
        last->second = {hit, s.position, hierarchy};
    }
    overUi_[e.pointerId] = hit != nullptr;
    const bool touch = e.pointerId >= 0;

    if (pressedNow) {
        e.eligibleForClick = true;
        // A press may land far from the last known position; clearing the delta keeps that jump
        // from counting as movement.
        e.delta = {};
        e.dragging = false;
        e.useDragThreshold = true;
        e.pressPosition = e.position;
        // Enter goes out before the press, since a finger has not hovered over anything until it
        // touches down.
        HandleEnterExit(e, hit);
        GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        // A widget that handles clicks but not presses still has to be remembered, or the release
        // would find nothing to click.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        float now = static_cast<float>(Time::realtimeSinceStartup());
        if (press && press == e.pointerPress.get() && now - e.clickTime < kDoubleClickSeconds)
            ++e.clickCount;
        else
            e.clickCount = 1;
        e.clickTime = now;
        e.pointerPress = press;
        e.rawPointerPress = hit;
        // The drag target is fixed at the press and keeps the drag wherever the pointer goes. Its
        // potential-drag handler may clear useDragThreshold, which is why the flag is set to true
        // earlier in this block.
        e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
        if (e.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                e.pointerDrag.get(),
                [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
        e.pressed = true;
        return;
    }
    if (releasedNow) {
        GameObject* press = e.pointerPress.get();
        // The release goes to the object that took the press, even if the pointer has since left
        // it.
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // Pressing one button and releasing over another gives the first its release but clicks
        // neither: the click handler found under the pointer must be the object that was pressed.
        if (press && press == clickHandler && e.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        if (e.pointerDrag && e.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.get(),
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        e.pointerDrag = nullptr;
        e.dragging = false;
        e.pressed = false;
        // A lifted finger is over nothing and leaves everything it had entered; the mouse still
        // hovers over what it hit.
        HandleEnterExit(e, touch ? nullptr : hit);
        return;
    }
    if (!touch || e.pressed) HandleEnterExit(e, hit);
    if (e.pressed) ProcessDrag(e);
}

void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* target) {
    if (!target && e.hovered.empty() && !e.pointerEnter) return;  // over nothing, as before
    auto exitAll = [&] {
        for (auto& h : e.hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        e.hovered.clear();
    };
    GameObject* old = e.pointerEnter.get();
    // Without a target, or with no previous object to compare against, everything recorded as
    // hovered is exited, leaf first. Only a non-null target continues past this block.
    if (!target || !old) {
        exitAll();
        if (!target) {
            e.pointerEnter = nullptr;
            return;
        }
    }
    if (old == target && !e.hovered.empty()) return;
    // Objects at or above the common ancestor stay entered and hear nothing. Moving between two
    // sibling buttons in a panel exits the first and enters the second, while the panel gets no
    // event.
    GameObject* common = old ? CommonRoot(old, target) : nullptr;
    for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common;
         t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerExitHandler>(
            go, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        std::erase_if(e.hovered, [&](const Ref<GameObject>& r) { return r.get() == go || !r; });
    }
    // Set between the two loops, so exit handlers still see the old object in the event and enter
    // handlers see the new one.
    e.pointerEnter = target;
    std::vector<Ref<GameObject>> entered;
    for (Transform* t = target->transform(); t && t->gameObject() != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(
            go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        entered.emplace_back(go);
    }
    // The new objects lie below those still hovered, so they go in front to keep the list leaf
    // first.
    e.hovered.insert(e.hovered.begin(), entered.begin(), entered.end());
}

void EventSystem::ProcessDrag(PointerEventData& e) {
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    bool began = false;
    // The distance is the straight line from the press, not the path travelled: pressed at (100,
    // 100) and now at (106, 108) is 10 pixels, which reaches the default threshold.
    if (!e.dragging &&
        (!e.useDragThreshold || (e.position - e.pressPosition).magnitude() >= dragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        began = true;
    }
    if (!e.dragging) return;
    // When the pressed object is also the drag target it keeps its press and stays eligible for a
    // click.
    if (e.pointerPress.get() != drag) {
        // The drag takes over: the pressed widget is released without a click.
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    // The frame a drag begins sends OnDrag even with no movement; later frames send it only when
    // the pointer moved.
    if (began || e.delta.x != 0 || e.delta.y != 0)
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Click(GameObject* object) {
    EventSystem* es = current();
    auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!es || !rt) return;
    // Layout has to be current before the rectangle is read, or the click could land where the
    // object used to be.
    UiSystem::Get().UpdateLayout();
    Vector2 c = rt->worldRect().center();
    // Two separate calls act as two frames: the first presses, the second releases at the same
    // point and drops the pointer.
    es->Process({{kClickPointerId, c, true}});
    es->Process({{kClickPointerId, c, false}});
}

}  // namespace engine

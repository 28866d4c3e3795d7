/*
 * Folds a frame's input events into held state and one-frame edges for keys, mouse buttons,
 * touches and gamepads. BeginFrame drops the old edges, then applies touch ends held back from the
 * previous frame, then passes the new events to Apply in order. Real fingers and the mouse
 * standing in for one both go through ApplyTouch, which keeps one entry per finger.
 * begunThisFrame_ and deferredEnds_ work together there to hold back an end that arrives in the
 * frame of its press.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Must run every frame, even with no events: nothing else clears the edges, the deltas or the
// ended touches.
void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    keysDown_.clear();
    keysUp_.clear();
    buttonsDown_ = {};
    buttonsUp_ = {};
    mouseDelta_ = {};
    wheel_ = {};
    for (auto& p : pads_) {
        p.down.clear();
        p.up.clear();
    }
    // Has to come before the loop below, which would turn ended touches into Stationary ones that
    // stay in the list.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Cleared before the held-back ends are applied; otherwise ApplyTouch would still find their
    // fingers here and defer them again.
    begunThisFrame_.clear();

    endsNow_.clear();
    // The swap leaves deferredEnds_ empty for the ends this frame's events hold back.
    endsNow_.swap(deferredEnds_);
    // Straight to the touch: as a new event, the end of the mouse's own finger would read as
    // a real touch screen and take the mouse's finger away for good.
    for (const auto& e : endsNow_) ApplyTouch(e.fingerId, e.phase, e.position);
    for (const auto& e : events) Apply(e);
}

void InputState::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::Key:
            if (e.down) lastDevice_ = InputDevice::Keyboard;
            if (e.down) {
                // insert and erase report whether the set changed, so a repeated press or a
                // release of a key not held makes no edge.
                if (keys_.insert(e.name)) keysDown_.insert(e.name);
            } else if (keys_.erase(e.name)) {
                keysUp_.insert(e.name);
            }
            break;
        case K::PointerMove:
            // Steps add up over the frame: from x 10 to 16 and then to 13 gives 6 - 3 = 3.
            mouseDelta_ += e.position - mouse_;
            mouse_ = e.position;
            if (simulateTouchWithMouse && !touchSeen_ && buttons_[0])
                ApplyTouch(kMouseFingerId, TouchPhase::Moved, mouse_);
            break;
        case K::PointerButton: {
            if (!Valid(e.button)) break;
            // A button event carries its own position, so a click with no move event before it
            // still moves the pointer.
            mouseDelta_ += e.position - mouse_;
            mouse_ = e.position;
            if (e.down) lastDevice_ = InputDevice::Pointer;
            bool& held = buttons_[e.button];
            if (e.down == held) break;
            held = e.down;
            (e.down ? buttonsDown_ : buttonsUp_)[e.button] = true;
            if (e.button == 0 && simulateTouchWithMouse && !touchSeen_)
                ApplyTouch(kMouseFingerId, e.down ? TouchPhase::Began : TouchPhase::Ended, mouse_);
            break;
        }
        case K::Wheel:
            wheel_ += e.delta;
            break;
        case K::Focus:  // the input system hands it to the engine
            break;
        case K::Touch:
            if (!touchSeen_) {
                // A real touch screen: the mouse stops standing in for a finger.
                touchSeen_ = true;
                // Done before ApplyTouch, where a real finger 0 would otherwise match the mouse's
                // entry.
                std::erase_if(touches_, [](const Touch& t) { return t.fingerId == kMouseFingerId; });
            }
            if (e.phase == TouchPhase::Began) lastDevice_ = InputDevice::Pointer;
            ApplyTouch(e.fingerId, e.phase, e.position);
            break;
        case K::PadButton:
        case K::PadAxis:
        case K::PadConnected: {
            if (e.pad < 0 || e.pad >= kMaxGamepads) break;
            GamepadState& p = pads_[e.pad];
            if (e.kind == K::PadConnected) {
                // Unplugging wipes held buttons and axes at once, with no up edges for them.
                if (!e.down) p = GamepadState{};
                p.connected = e.down;
            } else if (e.kind == K::PadAxis) {
                // Axis and button events imply a connection, so a source need not send
                // PadConnected first.
                p.connected = true;
                // A resting stick drifts a little: only a deliberate push counts as use.
                if (std::abs(e.value) > kAxisUse) lastDevice_ = InputDevice::Gamepad;
                p.axes[e.name] = e.value;
            } else {
                p.connected = true;
                if (e.down) lastDevice_ = InputDevice::Gamepad;
                if (e.down) {
                    if (p.held.insert(e.name)) p.down.insert(e.name);
                } else if (p.held.erase(e.name)) {
                    p.up.insert(e.name);
                }
            }
            break;
        }
    }
}

// The pointer goes into touches_, so adding or erasing a touch invalidates it.
Touch* InputState::FindTouch(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::ApplyTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Touch* t = FindTouch(fingerId);
    switch (phase) {
        case TouchPhase::Began:
            if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
                // A lost end: treat the new press as a move of the same finger.
                t->deltaPosition += position - t->position;
                t->position = position;
                // Began outranks Moved: a finger that lands and moves in one frame still reads
                // Began, with the movement in deltaPosition.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                return;
            }
            // An ended touch can still be listed for this frame; the new press replaces it, which
            // keeps finger ids unique.
            if (t) std::erase_if(touches_, [&](const Touch& x) { return x.fingerId == fingerId; });
            touches_.push_back(Touch{fingerId, position, {}, TouchPhase::Began, 1});
            if (std::find(begunThisFrame_.begin(), begunThisFrame_.end(), fingerId) == begunThisFrame_.end())
                begunThisFrame_.push_back(fingerId);
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
            t->deltaPosition += position - t->position;
            t->position = position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t) return;
            // With a press at x 100 and a release at x 104 in one frame, this frame shows Began at
            // 100 and the next shows Ended at 104 with a delta of 4.
            if (std::find(begunThisFrame_.begin(), begunThisFrame_.end(), fingerId) != begunThisFrame_.end()) {
                deferredEnds_.push_back(InputEvent::Finger(fingerId, phase, position));
                return;
            }
            t->deltaPosition += position - t->position;
            t->position = position;
            t->phase = phase;
            return;
    }
}

// An index out of range gets a shared, unconnected pad, so callers can read the result without a
// check.
const GamepadState& InputState::pad(int i) const {
    static const GamepadState none;
    return i >= 0 && i < kMaxGamepads ? pads_[i] : none;
}

// Counts connected slots, which may have gaps: pads in slots 0 and 2 give 2, so this is no upper
// bound for pad indexes.
int InputState::padCount() const {
    return static_cast<int>(
        std::count_if(pads_.begin(), pads_.end(), [](const GamepadState& p) { return p.connected; }));
}

}  // namespace engine

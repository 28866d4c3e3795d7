#pragma once
// What is held and what changed this frame. BeginFrame clears last frame's edges and applies
// the frame's events in order, so a "down" or "up" edge is seen for exactly one frame. A key
// pressed and released within one frame reads down and up that frame and not held.
// A touch that begins and ends within one frame ends on the next one, so Began is never lost.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/NameSet.h"
#include "engine/input/Touch.h"

namespace engine {

// The kind of device the player used last: the keyboard, a pointer (the mouse or a touch
// screen) or a gamepad. None until one of them is used.
enum class InputDevice { None, Keyboard, Pointer, Gamepad };

struct GamepadState {
    bool connected = false;
    NameSet held, down, up;
    std::map<std::string, float> axes;  // name -> value
};

class InputState {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kMaxGamepads = 4;
    static constexpr int kMouseFingerId = 0;
    static constexpr float kAxisUse = 0.5f;  // |axis| past which a pad counts as used

    void BeginFrame(const std::vector<InputEvent>& events);
    void Reset() { *this = InputState{}; }

    // The mouse acts as finger 0 while no real touch has been seen.
    bool simulateTouchWithMouse = true;

    bool Key(std::string_view name) const { return keys_.count(name) != 0; }
    bool KeyDown(std::string_view name) const { return keysDown_.count(name) != 0; }
    bool KeyUp(std::string_view name) const { return keysUp_.count(name) != 0; }
    bool anyKey() const { return !keys_.empty(); }
    bool anyKeyDown() const { return !keysDown_.empty(); }

    bool Button(int b) const { return Valid(b) && buttons_[b]; }
    bool ButtonDown(int b) const { return Valid(b) && buttonsDown_[b]; }
    bool ButtonUp(int b) const { return Valid(b) && buttonsUp_[b]; }
    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector2 wheel() const { return wheel_; }

    const std::vector<Touch>& touches() const { return touches_; }
    bool touchSeen() const { return touchSeen_; }

    InputDevice lastDevice() const { return lastDevice_; }

    const GamepadState& pad(int i) const;
    int padCount() const;

private:
    static bool Valid(int b) { return b >= 0 && b < kMouseButtons; }
    void Apply(const InputEvent& e);
    void ApplyTouch(int fingerId, TouchPhase phase, Vector2 position);
    Touch* FindTouch(int fingerId);

    NameSet keys_, keysDown_, keysUp_;
    std::array<bool, kMouseButtons> buttons_{}, buttonsDown_{}, buttonsUp_{};
    Vector2 mouse_, mouseDelta_, wheel_;
    std::vector<Touch> touches_;
    std::vector<InputEvent> deferredEnds_;  // touches that ended in the frame they began
    std::vector<InputEvent> endsNow_;       // those being applied this frame
    std::vector<int> begunThisFrame_;  // fingers
    bool touchSeen_ = false;
    InputDevice lastDevice_ = InputDevice::None;
    std::array<GamepadState, kMaxGamepads> pads_{};
};

}  // namespace engine

#pragma once
// One thing a player did, as the input system applies it at the start of a frame. SDL events,
// scripts and tests all produce these, so every source goes through the same edge logic.
#include <string>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        Key,            // name, down
        PointerMove,    // position
        PointerButton,  // button, down, position
        Wheel,          // delta (notches; +y away from the player)
        Touch,          // fingerId, phase (Began, Moved, Ended or Canceled), position
        PadButton,      // pad, name, down
        PadAxis,        // pad, name, value
        PadConnected,   // pad, down (true: connected, false: removed)
        Focus,          // down (true: the window has the focus again, false: it lost it)
    };
    Kind kind = Kind::Key;
    std::string name;        // key or gamepad button/axis name
    bool down = false;
    int button = 0;          // mouse button: 0 left, 1 right, 2 middle
    int fingerId = 0;
    int pad = 0;             // gamepad slot, from 0
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;        // (pixels) origin bottom-left
    Vector2 delta;           // wheel notches
    float value = 0;         // axis value in [-1, 1] (triggers [0, 1])

    static InputEvent Key(std::string name, bool down);
    static InputEvent Move(Vector2 position);
    static InputEvent Button(int button, bool down, Vector2 position);
    static InputEvent Scroll(Vector2 delta);
    static InputEvent Finger(int fingerId, TouchPhase phase, Vector2 position);
    static InputEvent PadButtonEvent(int pad, std::string name, bool down);
    static InputEvent PadAxisEvent(int pad, std::string name, float value);
    static InputEvent FocusEvent(bool focused);
};

}  // namespace engine

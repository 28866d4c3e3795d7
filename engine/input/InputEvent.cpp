/*
 * Builds events by starting from a default InputEvent and setting the kind and just the fields
 * that kind carries. The other fields keep their defaults, so a reader must look at kind before
 * using a field. Nothing is checked here: names, button numbers and values pass through as given.
 */
#include "engine/input/InputEvent.h"

#include <utility>

namespace engine {

InputEvent InputEvent::Key(std::string name, bool down) {
    InputEvent e;
    e.kind = Kind::Key;
    e.name = std::move(name);
    e.down = down;
    return e;
}

InputEvent InputEvent::Move(Vector2 position) {
    InputEvent e;
    e.kind = Kind::PointerMove;
    e.position = position;
    return e;
}

// The position travels with the press or release, so the caller needs no separate Move before it.
InputEvent InputEvent::Button(int button, bool down, Vector2 position) {
    InputEvent e;
    e.kind = Kind::PointerButton;
    e.button = button;
    e.down = down;
    e.position = position;
    return e;
}

InputEvent InputEvent::Scroll(Vector2 delta) {
    InputEvent e;
    e.kind = Kind::Wheel;
    e.delta = delta;
    return e;
}

InputEvent InputEvent::Finger(int fingerId, TouchPhase phase, Vector2 position) {
    InputEvent e;
    e.kind = Kind::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    return e;
}

InputEvent InputEvent::PadButtonEvent(int pad, std::string name, bool down) {
    InputEvent e;
    e.kind = Kind::PadButton;
    e.pad = pad;
    e.name = std::move(name);
    e.down = down;
    return e;
}

InputEvent InputEvent::PadAxisEvent(int pad, std::string name, float value) {
    InputEvent e;
    e.kind = Kind::PadAxis;
    e.pad = pad;
    e.name = std::move(name);
    e.value = value;
    return e;
}

InputEvent InputEvent::FocusEvent(bool focused) {
    InputEvent e;
    e.kind = Kind::Focus;
    e.down = focused;
    return e;
}

}  // namespace engine

/*
 * Forwards the static calls to whichever InputSystem is current at the moment of the call. Queries
 * read that system's InputState through State(), which falls back to an empty state so that they
 * need no null check. The Inject calls build an InputEvent and hand it to Send(), while
 * SetSimulateTouchWithMouse writes the state directly, without going through an event.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Callers fetch the reference anew on each call and do not keep it, since the current system may
// change or go away.
const InputState& State() {
    static const InputState none;
    InputSystem* s = InputSystem::current();
    return s ? s->state() : none;
}

// With no system running the event is dropped, not kept for one that starts later.
void Send(InputEvent e) {
    if (InputSystem* s = InputSystem::current()) s->Inject(std::move(e));
}

}  // namespace

bool Input::GetKey(std::string_view name) { return State().Key(name); }
bool Input::GetKeyDown(std::string_view name) { return State().KeyDown(name); }
bool Input::GetKeyUp(std::string_view name) { return State().KeyUp(name); }
bool Input::anyKey() { return State().anyKey(); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }

bool Input::GetMouseButton(int b) { return State().Button(b); }
bool Input::GetMouseButtonDown(int b) { return State().ButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return State().ButtonUp(b); }
Vector2 Input::mousePosition() { return State().mousePosition(); }
Vector2 Input::mouseDelta() { return State().mouseDelta(); }
Vector2 Input::mouseScrollDelta() { return State().wheel(); }

int Input::touchCount() { return static_cast<int>(State().touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& t = State().touches();
    // The index is checked as a signed number before the cast, so with two touches both 2 and -1
    // give the default Touch.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Touch{};
}
bool Input::touchSupported() { return State().touchSeen(); }
bool Input::simulateTouchWithMouse() { return State().simulateTouchWithMouse; }
void Input::SetSimulateTouchWithMouse(bool on) {
    // With no system running the setting is lost.
    if (InputSystem* s = InputSystem::current()) s->state().simulateTouchWithMouse = on;
}

InputDevice Input::lastDevice() { return State().lastDevice(); }
int Input::gamepadCount() { return State().padCount(); }
bool Input::IsGamepadConnected(int pad) { return State().pad(pad).connected; }
// held, down and up are searched by exact name, so "A" does not find "a".
bool Input::GetGamepadButton(int pad, const std::string& n) { return State().pad(pad).held.count(n) != 0; }
bool Input::GetGamepadButtonDown(int pad, const std::string& n) { return State().pad(pad).down.count(n) != 0; }
bool Input::GetGamepadButtonUp(int pad, const std::string& n) { return State().pad(pad).up.count(n) != 0; }
float Input::GetGamepadAxis(int pad, const std::string& n) {
    const auto& axes = State().pad(pad).axes;
    auto it = axes.find(n);
    // An axis that has no entry reads as 0.
    return it == axes.end() ? 0.0f : it->second;
}

void Input::InjectKey(const std::string& name, bool down) { Send(InputEvent::Key(name, down)); }
void Input::InjectPointer(Vector2 position) { Send(InputEvent::Move(position)); }
void Input::InjectPointer(Vector2 position, int button, bool down) {
    Send(InputEvent::Button(button, down, position));
}
void Input::InjectWheel(Vector2 notches) { Send(InputEvent::Scroll(notches)); }
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Send(InputEvent::Finger(fingerId, phase, position));
}
void Input::InjectGamepadButton(int pad, const std::string& name, bool down) {
    Send(InputEvent::PadButtonEvent(pad, name, down));
}
void Input::InjectGamepadAxis(int pad, const std::string& name, float value) {
    Send(InputEvent::PadAxisEvent(pad, name, value));
}

}  // namespace engine

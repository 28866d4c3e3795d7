#pragma once
// What the player is doing, for game code: static calls that read the running InputSystem's
// state (all false / zero when none runs). "Down" and "Up" are true for exactly the one frame
// in which the change happened.
//
// Key names are lowercase: letters "a".."z", digits "0".."9", "space", "enter", "escape"
// (the back key: kBackKey), "tab", "backspace", "delete", "insert", "home", "end",
// "pageup", "pagedown", arrows "left" "right" "up" "down", modifiers "left shift"
// "right shift" "left ctrl" "right ctrl" "left alt" "right alt", function keys "f1".."f12",
// and punctuation as its character ("-", "=", ",", ".", "/"). Other keys use SDL's key name
// in lowercase.
// Mouse buttons: 0 left, 1 right, 2 middle. Positions are pixels with the origin at the
// bottom-left, like cameras' screen coordinates.
// Gamepad buttons: "a" "b" "x" "y" "back" "guide" "start" "leftstick" "rightstick"
// "leftshoulder" "rightshoulder" "dpup" "dpdown" "dpleft" "dpright"; axes "leftx" "lefty"
// "rightx" "righty" (-1..1, +y down as SDL reports it) and "lefttrigger" "righttrigger" (0..1).
#include <string>
#include <string_view>

#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input {
public:
    static constexpr const char* kBackKey = "escape";

    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();     // (pixels) origin bottom-left
    static Vector2 mouseDelta();        // (pixels) movement this frame
    static Vector2 mouseScrollDelta();  // wheel notches this frame; +y away from the player

    // Touches this frame, the mouse standing in as finger 0 while no touch screen was used.
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch for an index out of range
    static bool touchSupported();      // a real touch was seen
    static bool simulateTouchWithMouse();
    static void SetSimulateTouchWithMouse(bool on);

    // The device of the last press, touch or deliberate stick push (None before any).
    static InputDevice lastDevice();

    static int gamepadCount();
    static bool IsGamepadConnected(int pad);
    static bool GetGamepadButton(int pad, const std::string& name);
    static bool GetGamepadButtonDown(int pad, const std::string& name);
    static bool GetGamepadButtonUp(int pad, const std::string& name);
    static float GetGamepadAxis(int pad, const std::string& name);

    // Injection for tests and tools; applied at the start of the next frame, in order.
    static void InjectKey(const std::string& name, bool down);
    static void InjectPointer(Vector2 position);                        // move
    static void InjectPointer(Vector2 position, int button, bool down);  // move, then press/release
    static void InjectWheel(Vector2 notches);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectGamepadButton(int pad, const std::string& name, bool down);
    static void InjectGamepadAxis(int pad, const std::string& name, float value);
};

}  // namespace engine

#pragma once
// The HUD's ride controls, as every input source presses them (keyboard, gamepad, the HUD's
// buttons, the scene's buttons, a played timeline), and what the rider holds of them.
#include "engine/core/Reflection.h"

// LeanLeft leans back (nose up for a bike facing +x), LeanRight forward; Jump acts on the press.
enum class ControlAction { Throttle, Brake, LeanLeft, LeanRight, Nitro, Jump };

KS_ENUM_NAMES(ControlAction, "Throttle", "Brake", "LeanLeft", "LeanRight", "Nitro", "Jump");

// The HUD controls held (in a frame, by the rider, in a timeline's record).
struct HeldControls {
    bool throttle = false, brake = false, nitro = false, leanBack = false, leanForward = false;
    bool operator==(const HeldControls&) const = default;
};

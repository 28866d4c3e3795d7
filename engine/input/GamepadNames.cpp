#include "engine/input/GamepadNames.h"

#include <SDL.h>

namespace engine {

// The names are SDL's own strings for its game controller buttons and axes, spelled exactly
// (SDL's lookup ignores case; the input state does not).
bool IsGamepadButtonName(const std::string& name) {
    const auto button = SDL_GameControllerGetButtonFromString(name.c_str());
    const char* exact = button == SDL_CONTROLLER_BUTTON_INVALID ? nullptr : SDL_GameControllerGetStringForButton(button);
    return exact && name == exact;
}

bool IsGamepadAxisName(const std::string& name) {
    const auto axis = SDL_GameControllerGetAxisFromString(name.c_str());
    const char* exact = axis == SDL_CONTROLLER_AXIS_INVALID ? nullptr : SDL_GameControllerGetStringForAxis(axis);
    return exact && name == exact;
}

bool IsGamepadTriggerName(const std::string& name) { return name == "lefttrigger" || name == "righttrigger"; }

}  // namespace engine

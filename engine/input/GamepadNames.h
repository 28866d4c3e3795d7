#pragma once
// The gamepad button and axis names Input uses (see Input.h), for checking names that come
// from data.
#include <string>

namespace engine {

bool IsGamepadButtonName(const std::string& name);
bool IsGamepadAxisName(const std::string& name);
// The triggers read 0..1; the sticks -1..1.
bool IsGamepadTriggerName(const std::string& name);

}  // namespace engine

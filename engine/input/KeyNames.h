#pragma once
// SDL key codes to the key names Input uses (see Input.h), and back for checking them.
#include <string>

namespace engine {

std::string KeyNameFromSdl(int sdlKeycode);
// Whether a key of the keyboard has this name, for checking names that come from data: a
// name no key has ("spacebar", "Space") could never be pressed.
bool IsKeyName(const std::string& name);

}  // namespace engine

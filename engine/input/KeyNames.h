#pragma once
// SDL key codes to the key names Input uses (see Input.h).
#include <string>

namespace engine {

std::string KeyNameFromSdl(int sdlKeycode);

}  // namespace engine

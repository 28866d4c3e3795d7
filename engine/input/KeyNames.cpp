#include "engine/input/KeyNames.h"

#include <SDL.h>

#include <cctype>

namespace engine {

std::string KeyNameFromSdl(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_ESCAPE: return "escape";
        case SDLK_LCTRL: return "left ctrl";
        case SDLK_RCTRL: return "right ctrl";
        case SDLK_LSHIFT: return "left shift";
        case SDLK_RSHIFT: return "right shift";
        case SDLK_LALT: return "left alt";
        case SDLK_RALT: return "right alt";
        case SDLK_AC_BACK: return "escape";  // the system back key acts as Escape
        default: break;
    }
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    // The unsigned char cast matters: tolower is undefined for negative values, which non-ASCII
    // bytes can be.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An unnamed keycode 5 becomes "key 5".
    if (name.empty()) name = "key " + std::to_string(sdlKeycode);
    return name;
}

bool IsKeyName(const std::string& name) {
    // SDL calls Enter "Return"; its lookup ignores case, the input state does not.
    if (name == "enter") return true;
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    return code != SDLK_UNKNOWN && KeyNameFromSdl(code) == name;
}

}  // namespace engine

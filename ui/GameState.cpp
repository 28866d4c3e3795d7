/*
 * Names a state for the log: 5 gives "Play", an unlisted 17 gives "17".
 */
#include "ui/GameState.h"

namespace Base {

std::string GameStateName(GameState state) {
    if (const char* name = engine::EnumName(state)) return name;
    return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace Base

#pragma once
// A save file as text: one `path=value` line per field, `root=GameData` first. Integers in
// decimal, booleans true/false, floats in their shortest round-trip form, enums as integers,
// texts quoted with \" and \\ escaped, a null text as <null>.
#include <string>
#include <string_view>

#include "data/GameData.h"

namespace Base {

struct SaveDump {
    static std::string Write(const GameData& data);
    // Starts from a new GameData and applies every line; false (with `error`, naming the
    // line) on an unknown path or a bad value. Paths left out keep their defaults.
    static bool Parse(std::string_view text, GameData& out, std::string& error);
};

}  // namespace Base

#pragma once
// The save file's content: one MS-NRBF message whose root is a GameData, with the game
// library's classes GameData, GameConfig, UserData and the framework library's LevelData
// and CurrencyType.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "data/NrbfDocument.h"

namespace Base {

struct SaveFileFormat {
    // The game's code library as the file names it; a reader accepts any name.
    static constexpr std::string_view kGameLibrary =
        "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view kFrameworkLibrary =
        "Base, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // Fills `out` from a decoded message; false (with `error`) unless the root is a complete
    // GameData whose members have their expected types. Unknown members are skipped.
    static bool Decode(const nrbf::Document& doc, GameData& out, std::string& error);
    // Reads and decodes; `scratch` (optional) is reused between calls to keep its buffers.
    static bool Read(std::span<const std::uint8_t> bytes, GameData& out, std::string& error,
                     nrbf::Document* scratch = nullptr);
    // Appends the message for `data` to `out`.
    static void Write(const GameData& data, std::string& out);
};

}  // namespace Base

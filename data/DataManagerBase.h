#pragma once
// The framework's data manager: loads and saves the root record in the save file named
// SAVEFILE, and wipes preferences and file on reset.
#include <memory>
#include <string>

#include "data/FileData.h"
#include "engine/core/Component.h"

namespace Base {

class DataManagerBase : public engine::Behaviour {
public:
    bool loadOnStart = true;
    bool saveOnPause = true;

    // The save file's base name: "game" until a data manager is created, then the
    // application's package identifier.
    static std::string SAVEFILE;

    static std::shared_ptr<GameData> Load() { return FileData::Load(SAVEFILE, false); }
    static bool Save(const GameData& saveData, const FileData::ErrorCallback& error = {}) {
        return FileData::Save(SAVEFILE, saveData, error, false);
    }
    // Deletes every preference and the save file; the records in memory stay as they are.
    static void Reset();
};

}  // namespace Base

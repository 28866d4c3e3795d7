/*
 * Clears what is on disk: the preferences first, then the file SAVEFILE names at that moment.
 */
#include "data/DataManagerBase.h"

#include "engine/core/Preferences.h"

namespace Base {

std::string DataManagerBase::SAVEFILE = "game";

void DataManagerBase::Reset() {
    engine::Preferences::DeleteAll();
    FileData::Delete(SAVEFILE);
}

}  // namespace Base

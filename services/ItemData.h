#pragma once
// The framework's item record as analytics reports it (no item catalogue is used in this game).
#include <string>

namespace Base {

struct ItemData {
    std::string id;
    bool isOwner = false;
    bool isUnlocked = false;
};

}  // namespace Base

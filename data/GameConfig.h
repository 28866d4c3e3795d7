#pragma once
// The game's configuration record: the framework's tunable values, remote-bound.
#include "data/GameConfigBase.h"

class GameConfig : public Base::GameConfigBase {
public:
    bool addMoreHere = true;
};

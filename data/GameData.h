#pragma once
// The save file's root record: the configuration and the profile.
#include <memory>

#include "data/GameConfig.h"
#include "data/UserData.h"

class GameData {
public:
    GameData();  // a new configuration and a new profile named "YOU"
    GameData(std::shared_ptr<GameConfig> config, std::shared_ptr<UserData> user)
        : gameConfig(std::move(config)), userData(std::move(user)) {}

    std::shared_ptr<GameConfig> gameConfig;
    std::shared_ptr<UserData> userData;

    // A shallow copy: the copy refers to the same two records.
    std::shared_ptr<GameData> Clone() const { return std::make_shared<GameData>(*this); }
};

/*
 * Makes both records fresh, so neither pointer starts null.
 */
#include "data/GameData.h"

GameData::GameData()
    : gameConfig(std::make_shared<GameConfig>()), userData(std::make_shared<UserData>()) {
    userData->name = Base::NullableString("YOU");
}

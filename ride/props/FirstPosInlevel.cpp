/*
 * Hands the level's spawn point to the session, if one exists.
 */
#include "ride/props/FirstPosInlevel.h"

#include "ride/session/GameManager.h"

void FirstPosInlevel::OnEnable() {
    if (GameManager::instance) GameManager::instance->playerbikepos = pos;
}

/*
 * Overwrites the live session's spawn object, so the session must have set its instance before it
 * builds the level.
 */
#include "ride/FirstPosInlevel.h"

#include "ride/GameManager.h"

void FirstPosInlevel::OnEnable() {
    if (GameManager::instance) GameManager::instance->playerbikepos = pos;
}

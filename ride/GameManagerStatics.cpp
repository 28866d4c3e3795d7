/*
 * Defines the ride state shared through GameManager and the reset that returns it to these same
 * starting values. A value changed here must be changed in ResetStatics too, or later rides start
 * differently.
 */
#include "ride/GameManager.h"

float GameManager::currentTimer = 0;
int GameManager::star = 3;
int GameManager::isFail = 0;
int GameManager::isComplete = 0;
bool GameManager::isRespawn = false;
bool GameManager::isRewardPanelShown = false;
int GameManager::numberMainSound = 0;
engine::Vector3 GameManager::lastPointPosition{0, 0, 0};
engine::Ref<GameManager> GameManager::instance;

void GameManager::ResetStatics() {
    currentTimer = 0;
    star = 3;
    isFail = 0;
    isComplete = 0;
    isRespawn = false;
    isRewardPanelShown = false;
    numberMainSound = 0;
    lastPointPosition = {0, 0, 0};
    instance.reset();
}

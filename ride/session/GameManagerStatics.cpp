/*
 * Defines the session's statics, three of them references into flow/, so a write through
 * currentTimer, star or lastPointPosition changes the flow/ state itself.
 */
#include "ride/session/GameManager.h"

#include "flow/RevivePoint.h"

float& GameManager::currentTimer = flow::revivePoint.clock;
int& GameManager::star = flow::ride.stars;
int GameManager::isFail = 0;
int GameManager::isComplete = 0;
flow::ReviveFlag GameManager::isRespawn;
bool GameManager::isRewardPanelShown = false;
int GameManager::numberMainSound = 0;
engine::Vector3& GameManager::lastPointPosition = flow::revivePoint.position;
engine::Ref<GameManager> GameManager::instance;

// The ride outcome and results screen have no static defined here, so they are reset directly in
// flow::ride.
void GameManager::ResetStatics() {
    currentTimer = 0;
    star = 3;
    isFail = 0;
    isComplete = 0;
    isRespawn = false;
    isRewardPanelShown = false;
    numberMainSound = 0;
    lastPointPosition = {0, 0, 0};
    flow::ride.outcome = flow::Outcome::Riding;
    flow::ride.resultsScreen.reset();
    instance.reset();
}

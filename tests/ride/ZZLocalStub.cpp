/*
 * Gives several GameManager members empty bodies and lets the rest copy a control's pressed state
 * into a flag; pressing the throttle also clears isCompleted, and a throttle call with either
 * value sets isTimeRun.
 */
#include "ride/GameManager.h"
void GameManager::Buttonsargs(const std::string&) {}
void GameManager::initAnimSpine(const engine::Prefab&) {}
void GameManager::isLeftdefine(bool b) { isleftside = b; }
void GameManager::isrightdefine(bool b) { isRightside = b; }
void GameManager::isNitrodefine(bool b) { isNitro = b; }
void GameManager::isbrakedefine(bool b) { isBrakebackward = b; }
void GameManager::isThrottledefine(bool b) { isTimeRun = true; if (b) isCompleted = false; isThrottleforward = b; }
void GameManager::jump() {}
void GameManager::levelComplete() {}

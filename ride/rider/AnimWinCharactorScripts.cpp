/*
 * Advances a shared counter before playing, so 1 leads to 2, 2 to 3 and 3 back to 1.
 */
#include "ride/rider/AnimWinCharactorScripts.h"

#include <string>

#include "data/GameConfiguration.h"
#include "engine/core/GameObject.h"

namespace {
constexpr int kWinAnimations = 3;
}

void AnimWinCharactorScripts::OnEnable() {
    GameConfiguration::numberWinAnim = GameConfiguration::numberWinAnim % kWinAnimations + 1;
    if (!anim) anim = GetComponent<engine::Animator>();
    if (anim) anim->Play("Win" + std::to_string(GameConfiguration::numberWinAnim));
}

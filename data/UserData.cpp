/*
 * Keeps the win and loss streaks from both being above 0 when set here, and derives a rating from
 * them that never falls below 0.
 */
#include "data/UserData.h"

#include <string>

#include "data/SingleText.h"
#include "engine/core/Log.h"

UserData::UserData() { levelData.processScale = 2; }

float UserData::winPoint() {
    if (winPoint_ <= 0) winPoint_ = 0.1f;
    return winPoint_;
}

float UserData::losePoint() {
    if (losePoint_ >= 0) losePoint_ = -1;
    return losePoint_;
}

void UserData::SetWinStreak(int value) {
    winStreak_ = value;
    if (value > 0) loseStreak_ = 0;
}

void UserData::SetLoseStreak(int value) {
    loseStreak_ = value;
    if (value > 0) winStreak_ = 0;
}

void UserData::SetLevelPoint() {
    // The getters repair out-of-range weights before use. With the default weights, a rating of
    // 0.5 and three wins give 0.8; one loss instead gives -0.5, stored as 0.
    const float w = winPoint();
    const float l = losePoint();
    const float point =
        levelPoint_ + w * static_cast<float>(winStreak_) + l * static_cast<float>(loseStreak_);
    levelPoint_ = point > 0 ? point : 0;
    engine::Log::Info("Set Level Point: winStreak: " + std::to_string(winStreak_) +
                      " loseStreak: " + std::to_string(loseStreak_) +
                      " levelPoint: " + Base::SingleText(levelPoint_));
}

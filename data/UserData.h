#pragma once
// The game's user profile: play statistics, a level-point rating and level progress on top
// of the framework profile.
#include "data/LevelData.h"
#include "data/UserDataBase.h"

namespace Base {
struct SaveRecordFields;
}

class UserData : public Base::UserDataBase {
public:
    UserData();

    int totalWin = 0;
    int totalComplete = 0;
    bool isFirstTime = true;
    Base::LevelData levelData;
    float shield = 0;
    int nitro = 0;

    float levelPoint() const { return levelPoint_; }
    void SetLevelPoint(float value) { levelPoint_ = value <= 0 ? 0 : value; }
    // A stored value of 0 or below reads as (and becomes) 0.1.
    float winPoint();
    void SetWinPoint(float value) { winPoint_ = value; }
    // A stored value of 0 or above reads as (and becomes) -1.
    float losePoint();
    void SetLosePoint(float value) { losePoint_ = value; }
    int winStreak() const { return winStreak_; }
    void SetWinStreak(int value);  // a streak above 0 ends the losing streak
    int loseStreak() const { return loseStreak_; }
    void SetLoseStreak(int value);  // a streak above 0 ends the winning streak

    // Moves the rating by the streaks: levelPoint += winPoint * winStreak + losePoint * loseStreak.
    void SetLevelPoint();

private:
    friend struct Base::SaveRecordFields;
    float levelPoint_ = 0.5f;
    float winPoint_ = 0.1f;
    float losePoint_ = -1;
    int winStreak_ = 0;
    int loseStreak_ = 0;
};

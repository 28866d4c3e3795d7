#pragma once
// Level progress of the profile: points gathered towards the next level.

namespace Base {

class LevelData {
public:
    float process = 0;  // points towards the next level
    int levelMax = 10;
    int processBase = 1000;  // points a level needs at least
    int processStep = 0;     // extra points per level reached
    float processScale = 1;

    // The stored level, capped at levelMax.
    int level() const { return level_ < levelMax ? level_ : levelMax; }
    void SetLevel(int value) { level_ = value; }

    int processComplete() const;
    float currentProcessPercent() const { return process / static_cast<float>(processComplete()); }
    bool isLevelUp() const { return currentProcessPercent() >= 1; }
    bool isLevelMax() const { return false; }
    void LevelUp();

private:
    friend struct SaveRecordFields;
    int level_ = 1;
};

}  // namespace Base

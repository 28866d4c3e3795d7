#pragma once
// A level's state, from the highest completed level h: levels up to h are played, the next
// unlocked one is the one to play, and every later level is locked.
#include "data/Progress.h"
#include "engine/core/Reflection.h"

enum class LevelState : int { None = 0, Played = 1, Current = 2, Locked = 3 };

inline LevelState LevelStateFor(int level, int levelHightest) {
    if (level <= levelHightest) return LevelState::Played;
    if (level == data::Progress::HighestUnlocked(levelHightest)) return LevelState::Current;
    return LevelState::Locked;
}

KS_ENUM_NAMES(LevelState, "None", "Played", "Current", "Locked");

#pragma once
// The framework's game states: where the player is (menu, loading, riding, paused, a result
// screen, ...). One application-wide state is kept by GameStateManager.
#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"

namespace Base {

enum class GameState : std::int32_t {
    None = 0,
    Main = 1,
    Load = 2,
    Init = 3,
    Ready = 4,
    Play = 5,
    Pause = 6,
    ReviceContinue = 7,
    ReviceCheckPoint = 8,
    WaitGameOver = 9,
    GameOver = 10,
    WaitComplete = 11,
    Complete = 12,
    Restart = 13,
    Next = 14,
    Shop = 15,
    Tutorial = 16,
    Other = 999,
};

// The state's name as listed above ("ReviceCheckPoint"); its number for a value not listed.
std::string GameStateName(GameState state);

}  // namespace Base

KS_ENUM_VALUE_NAMES(Base::GameState, {"None", 0}, {"Main", 1}, {"Load", 2}, {"Init", 3},
                    {"Ready", 4}, {"Play", 5}, {"Pause", 6}, {"ReviceContinue", 7},
                    {"ReviceCheckPoint", 8}, {"WaitGameOver", 9}, {"GameOver", 10},
                    {"WaitComplete", 11}, {"Complete", 12}, {"Restart", 13}, {"Next", 14},
                    {"Shop", 15}, {"Tutorial", 16}, {"Other", 999});

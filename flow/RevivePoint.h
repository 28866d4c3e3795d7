#pragma once
// Where a revive puts the rider back and the clock it goes on from: the last checkpoint
// touched and the level clock, both kept across the reload of the game scene. "Retry",
// "Home" and "Next" clear them. GameManager::lastPointPosition and GameManager::currentTimer
// are their faces.
#include "engine/math/Vector3.h"

namespace flow {

struct RevivePoint {
    engine::Vector3 position{0, 0, 0};  // zero: no checkpoint touched
    float clock = 0;                    // (s) the level clock
    void Clear() {
        position = {0, 0, 0};
        clock = 0;
    }
};

extern RevivePoint revivePoint;

}  // namespace flow

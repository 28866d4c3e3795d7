#pragma once
// A test panel: every bike, every level and a pile of coins at a press.
#include "engine/core/Component.h"

class UnlockTester : public engine::Behaviour {
public:
    static constexpr int kBikes = 8;           // bikes 0..7
    static constexpr int kCoinGrant = 10000;   // (coins)

    void UnlockBikes();
    void UnlockLevels();
    void AddCoin();

    template <typename F> static void Reflect(F&) {}
};

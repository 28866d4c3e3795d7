/*
 * Writes test progress straight into the saved data: bikes become owned without being chosen, and
 * each coin press adds to the balance.
 */
#include "menus/UnlockTester.h"

#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"

void UnlockTester::UnlockBikes() {
    for (int i = 0; i < kBikes; ++i) engine::Preferences::SetInt(PrefKeys::Bike(i), 1);
}

void UnlockTester::UnlockLevels() { GameConfiguration::SetLevelHightest(GameConfiguration::maxLevel); }

void UnlockTester::AddCoin() { GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + kCoinGrant); }

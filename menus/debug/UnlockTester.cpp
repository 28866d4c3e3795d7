/*
 * Gives bikes, levels and coins by writing straight to the player's progress, with no price
 * charged and no ad shown.
 */
#include "menus/debug/UnlockTester.h"

#include "data/GameConfiguration.h"
#include "data/Progress.h"

void UnlockTester::UnlockBikes() {
    for (int i = 0; i < kBikes; ++i) data::Progress::SetBikeOwned(i);
}

void UnlockTester::UnlockLevels() { GameConfiguration::SetLevelHightest(GameConfiguration::maxLevel); }

void UnlockTester::AddCoin() { GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + kCoinGrant); }

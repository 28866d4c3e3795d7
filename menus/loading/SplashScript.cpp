/*
 * Seeds the saved data with starting values for progress, counters, bike and sound. A stored flag
 * guards the whole block, so later starts leave the player's data untouched.
 */
#include "menus/loading/SplashScript.h"

#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "data/Progress.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "menus/daily/ClaimClock.h"
#include "menus/home/MainMenu.h"

void SplashScript::Awake() { FirstLaunch(); }

void SplashScript::FirstLaunch() {
    using engine::Preferences;
    // A flag that was never stored reads as 0 and lets the block run.
    if (Preferences::GetInt(PrefKeys::StartFirstGame, 0) != 0) return;
    engine::Log::Info("First Load Game...........................");
    Preferences::SetString(PrefKeys::FirstLogin, ClaimClock::ShortDate(ClaimClock::Now()));
    data::Progress::SetHighestLevel(0);
    Preferences::SetInt(PrefKeys::Rates, 0);
    Preferences::SetInt(PrefKeys::NumberComplete, 0);
    Preferences::SetInt(PrefKeys::StartFirstGame, 1);
    data::Progress::SelectBike(0);
    // The bike selected at the start must also be owned, hence the same index in both calls.
    data::Progress::SetBikeOwned(0);
    Preferences::SetInt(PrefKeys::UseCoinNumberRevive, 0);
    // Read after SetHighestLevel(0), so that the selection follows from the fresh progress.
    MainMenu::CurrentLevel = data::Progress::HighestUnlocked();
    GameConfiguration::musiconoff = true;
    GameConfiguration::soundonoff = true;
}

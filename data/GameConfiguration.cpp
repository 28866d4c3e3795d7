/*
 * Keeps settings in static variables and forwards a few values to their owners: coins and highest
 * level to data::Progress, the two showInterlv1 values to Preferences. The forwarding accessors
 * hold no copy, so each read asks the owner again.
 */
#include "data/GameConfiguration.h"

#include "data/PrefKeys.h"
#include "data/Progress.h"
#include "engine/core/Preferences.h"

using engine::Preferences;

// Another name for the same event, not a second one: subscribers added here and through
// data::Progress share one list.
engine::Event<int>& GameConfiguration::onCoinChanged = data::Progress::onCoinChanged;
int GameConfiguration::maxLevel = 40;
int GameConfiguration::coinInit = 100;
int GameConfiguration::interStartGame = 1;
bool GameConfiguration::restartInter = false;
int GameConfiguration::numberWinAnim = 1;
bool GameConfiguration::hdGraphic = false;
bool GameConfiguration::musiconoff = true;
bool GameConfiguration::interCompleteShow = false;
int GameConfiguration::InterstitialAdDuration = 30;
bool GameConfiguration::soundonoff = true;
bool GameConfiguration::vibraonoff = true;
bool GameConfiguration::soundAds = false;
bool GameConfiguration::checkStart = false;
int GameConfiguration::videoAdsCoins = 0;
int GameConfiguration::VideoBikeIndex = 0;
std::string GameConfiguration::MENU_SCENE = "MainMenu";
std::string GameConfiguration::GAME_SCENE = "GameManager";

int GameConfiguration::SaveCoin() { return data::Progress::Coins(); }
void GameConfiguration::SetSaveCoin(int coins) { data::Progress::SetCoins(coins); }
int GameConfiguration::levelHightest() { return data::Progress::HighestLevel(); }
void GameConfiguration::SetLevelHightest(int level) { data::Progress::SetHighestLevel(level); }
// Reads 0 until a value has been stored.
int GameConfiguration::showInterlv1Complete() { return Preferences::GetInt(PrefKeys::ShowInterlv1Complete, 0); }
void GameConfiguration::SetShowInterlv1Complete(int v) { Preferences::SetInt(PrefKeys::ShowInterlv1Complete, v); }
int GameConfiguration::showInterlv1False() { return Preferences::GetInt(PrefKeys::ShowInterlv1False, 0); }
void GameConfiguration::SetShowInterlv1False(int v) { Preferences::SetInt(PrefKeys::ShowInterlv1False, v); }

// Repeats the initial values above, so a changed default must be changed in both places. Coins,
// highest level and the stored preferences are not reset.
void GameConfiguration::ResetToLaunchValues() {
    // Also drops subscribers that were added through data::Progress, since the event is shared.
    onCoinChanged.Clear();
    maxLevel = 40;
    coinInit = 100;
    interStartGame = 1;
    restartInter = false;
    numberWinAnim = 1;
    hdGraphic = false;
    musiconoff = true;
    interCompleteShow = false;
    InterstitialAdDuration = 30;
    soundonoff = true;
    vibraonoff = true;
    soundAds = false;
    checkStart = false;
    videoAdsCoins = 0;
    VideoBikeIndex = 0;
    MENU_SCENE = "MainMenu";
    GAME_SCENE = "GameManager";
}

#pragma once
// Process-wide game settings. They start at their initial values at every launch and are not
// stored (sound, music and vibration are on again after a restart). The coin balance and the
// highest level are faces of the progress owner (data/Progress.h).
#include <string>

#include "engine/core/Event.h"

class GameConfiguration {
public:
    // Raised after every coin write, with the balance read back from the store
    // (data::Progress::onCoinChanged).
    static engine::Event<int>& onCoinChanged;
    static int maxLevel;                 // number of levels (40)
    static int coinInit;                 // balance while "Coins" is absent (100)
    static int interStartGame;           // 1: an interstitial before the chosen level
    static bool restartInter;
    static int numberWinAnim;            // last victory animation, 1..3
    static bool hdGraphic;
    static bool musiconoff;
    static bool interCompleteShow;
    static int InterstitialAdDuration;
    static bool soundonoff;              // false pauses all audio
    static bool vibraonoff;
    static bool soundAds;
    static bool checkStart;              // the rider passed the "CheckStart" trigger
    static int videoAdsCoins;            // coins promised by the rewarded video being shown
    static int VideoBikeIndex;
    static std::string MENU_SCENE;       // "MainMenu"
    static std::string GAME_SCENE;       // "GameManager"

    // The coin balance ("Coins", default coinInit). Every coin change is a read-modify-write
    // through these; the write raises onCoinChanged with the stored value. No flush.
    static int SaveCoin();
    static void SetSaveCoin(int coins);
    // Highest completed level ("Levels", default 0). No flush. The rule on it (which level
    // may start) is data::Progress::IsUnlocked.
    static int levelHightest();
    static void SetLevelHightest(int level);
    static int showInterlv1Complete();
    static void SetShowInterlv1Complete(int v);
    static int showInterlv1False();
    static void SetShowInterlv1False(int v);

    // Back to the launch values (a new process); subscribers are dropped. For tests.
    static void ResetToLaunchValues();
};

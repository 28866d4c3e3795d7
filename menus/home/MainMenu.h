#pragma once
// The menu scene's controller: its panels, the level and bike of the next ride, the start of
// the game scene, and the menu's ad requests. The level and bike of the next ride are faces of
// flow::nextRun, which the ride reads; they outlive scene loads. Every menu start recomputes
// them from the progress and the chosen bike, so a trial bike lasts only until the player
// comes back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Camera;
class Text;
class Scene;
enum class LoadSceneMode;
}  // namespace engine

class MainMenu : public engine::Behaviour {
public:
    static constexpr int kUnlockAllPrice = 70000;    // coins for unlocking every level
    static constexpr int kTestCoinGrant = 99999999;  // AddCoin() without an amount
    static constexpr float kBackHookDelay = 0.5f;    // (s) before the empty back-press hook

    static engine::Ref<MainMenu> Instance;  // the live menu, while the menu scene is loaded
    static int& CurrentLevel;      // level (from 1) that the next ride plays (flow::nextRun)
    static int& CurrentBike;       // bike index (from 0) of the next ride (flow::nextRun)
    static bool toLevelSelection;  // the next menu start opens the level selection
    static bool& weeklyReward;     // the daily reward was opened by the menu intro in this run (flow::menuMarks)
    static bool& isLaunch;         // set by every level start; nothing reads it (flow::menuMarks)

    engine::Ref<engine::GameObject> garragePanel;         // the home panel: bike showcase and play buttons
    engine::Ref<engine::GameObject> DealPanel;            // coin offers
    engine::Ref<engine::GameObject> LevelSelectionPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::GameObject> weeklyRewardPanel;    // the daily reward
    engine::Ref<engine::GameObject> garagePanel;          // the bike shop popup
    engine::Ref<engine::GameObject> mainMenuEnviornment;  // the 3D menu scenery
    std::vector<engine::Ref<engine::GameObject>> bikemodels;  // showcase models, one per bike index
    engine::Ref<engine::AudioSource> mainmenumusic;
    engine::Ref<engine::AudioSource> buttonsounds;        // the click sound
    engine::Ref<engine::GameObject> unlockAllLevel;       // the unlock-all offer button
    engine::Ref<engine::GameObject> whBike;               // message panel
    engine::Ref<engine::Text> iswhBuymoneytxt;            // its text
    engine::Ref<engine::Camera> mainmenucam2nd;           // base camera of the menu
    engine::Ref<engine::Camera> mainmenucamUI;            // the menu's UI camera
    // The home panel's coin label: given the balance at start; its CoinTextController
    // follows the changes from then on.
    engine::Ref<engine::Text> coinLabel;

    template <typename F> static void Reflect(F& f) {
        f("garragePanel", &MainMenu::garragePanel);
        f("DealPanel", &MainMenu::DealPanel);
        f("LevelSelectionPanel", &MainMenu::LevelSelectionPanel);
        f("LoadingPanel", &MainMenu::LoadingPanel);
        f("SettingPanel", &MainMenu::SettingPanel);
        f("weeklyRewardPanel", &MainMenu::weeklyRewardPanel);
        f("garagePanel", &MainMenu::garagePanel);
        f("mainMenuEnviornment", &MainMenu::mainMenuEnviornment);
        f("bikemodels", &MainMenu::bikemodels);
        f("mainmenumusic", &MainMenu::mainmenumusic);
        f("buttonsounds", &MainMenu::buttonsounds);
        f("unlockAllLevel", &MainMenu::unlockAllLevel);
        f("whBike", &MainMenu::whBike);
        f("iswhBuymoneytxt", &MainMenu::iswhBuymoneytxt);
        f("mainmenucam2nd", &MainMenu::mainmenucam2nd);
        f("mainmenucamUI", &MainMenu::mainmenucamUI);
        f("coinLabel", &MainMenu::coinLabel);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The button dispatcher; names compare exactly. Unknown names do nothing.
    void buttonsargs(const std::string& btnName);
    // Starts level levelNum if it is unlocked (data::Progress::IsUnlocked); no interstitial.
    void LoadLevel(int levelNum);
    // Starts CurrentLevel if unlocked, after asking for the start-of-game interstitial.
    void LoadLevel();
    // Loads the scene after the active one in the build (the game scene).
    void LoadGamePlay();
    // Shows only bikemodels[CurrentBike].
    void OnBikeChanged();
    // A rewarded video for adsCoin coins.
    void WatchVideoReward(int adsCoin);
    void AddCoin(int coin);  // adds coins and closes the deal panel
    void AddCoin();          // test grant
    void UnlockAllLevel();   // buys all levels
    void UnlockAllLevels();  // test: all levels unlocked for free
    void CloseDailyReward();
    // Closes the topmost open panel (daily reward, settings, deals, level selection); leaving
    // the level selection returns to the home panel with its scenery.
    void back_operation();
    // Empty hooks bound to buttons.
    void deal1() {}
    void dea2() {}
    void dea3() {}
    void dea6() {}
    void share() {}

private:
    engine::Routine MenuStart();
    engine::Routine AdsStart();
    void OnSceneLoaded();
    void ClickSound();
    void BackPressHook() {}

    engine::EventToken sceneLoadedToken_ = 0;
    engine::EventToken dailyRewardToken_ = 0;
    bool subscribed_ = false;
};

/*
 * Runs the menu scene: Awake publishes the instance, OnEnable starts the wait for the splash, and
 * Start works out the next ride and opens either the home panel or the level selection. After
 * that, button names enter through buttonsargs, which swaps panels and adjusts the ad views, while
 * both LoadLevel overloads check the unlock, settle the level in flow::nextRun and load the ride's
 * scene. Coins and unlocked levels are kept in GameConfiguration rather than here, and
 * toLevelSelection carries one choice across a reload of the menu.
 */
#include "menus/home/MainMenu.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "ads/placements/NativeBannerSingleton.h"
#include "data/DataManager.h"
#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "data/Progress.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "flow/RideOutcome.h"
#include "flow/Run.h"
#include "flow/SceneFlow.h"
#include "menus/daily/ClaimClock.h"
#include "menus/settings/GraphicsOption.h"
#include "menus/daily/LastClaim.h"
#include "services/FirebaseManager.h"
#include "startup/AdsSplashController.h"

using Base::FirebaseManager;
using Base::Ads::AdsManager;
using Base::Ads::NativeBannerSingleton;

engine::Ref<MainMenu> MainMenu::Instance;
// References, not copies: an assignment through either name writes flow::nextRun directly.
int& MainMenu::CurrentLevel = flow::nextRun.level;
int& MainMenu::CurrentBike = flow::nextRun.bike;
bool MainMenu::toLevelSelection = false;
bool& MainMenu::weeklyReward = flow::menuMarks.weeklyReward;
bool& MainMenu::isLaunch = flow::menuMarks.isLaunch;

namespace {

void ShowPanel(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool PanelShown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void HideNativeRect() { NativeBannerSingleton::ActiveMrecNativeIfPresent(false); }
void ShowNativeRect() { NativeBannerSingleton::ActiveMrecNativeIfPresent(true); }

// Adds the overlay to the end of the base camera's stack unless it is already there, so repeated
// scene loads don't stack it twice. A missing camera on either side is skipped.
void AppendOverlay(engine::Camera* base, engine::Camera* overlay) {
    if (!base || !overlay) return;
    for (const auto& c : base->stack)
        if (c.get() == overlay) return;
    base->stack.emplace_back(overlay);
}

// Without an active scene, or with one whose build index is negative, there is no position to
// count from, so the game scene's fixed index is used.
int NextSceneIndex() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->buildIndex() < 0) return flow::scenes::kGame;
    return flow::scenes::GameAfter(active->buildIndex());
}

}  // namespace

// The handler captures a bare this, so OnDestroy has to unsubscribe it. The instance check inside
// keeps a menu that has been replaced from opening its own panel.
void MainMenu::Awake() {
    Instance = this;
    engine::Time::SetTimeScale(1);
    // The intro's hook opens the daily reward of the live menu.
    dailyRewardToken_ = flow::Requests::OpenDailyReward().Subscribe([this] {
        if (Instance.get() == this) ShowPanel(weeklyRewardPanel, true);
    });
}

void MainMenu::OnDestroy() {
    flow::Requests::OpenDailyReward().Unsubscribe(dailyRewardToken_);
    // Cleared only if it still points here: a newer menu may have taken the place in its Awake
    // before this one is destroyed.
    if (Instance.get() == this) Instance = nullptr;
}

void MainMenu::OnEnable() {
    // The flag keeps it to one subscription at a time, and OnDisable resets it. MenuStart, by
    // contrast, runs again on every enabling.
    if (!subscribed_) {
        sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe(
            [this](engine::Scene*, engine::LoadSceneMode) { OnSceneLoaded(); });
        subscribed_ = true;
    }
    StartCoroutine(MenuStart());
}

void MainMenu::OnDisable() {
    if (subscribed_) engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
    subscribed_ = false;
}

void MainMenu::OnSceneLoaded() {
    // These run on every scene load, because the overlay cameras of the banner and of DataManager
    // come from outside the menu and may be absent at an earlier load.
    AppendOverlay(mainmenucam2nd, mainmenucamUI);
    AppendOverlay(mainmenucam2nd, NativeBannerSingleton::cameraUI());
    AppendOverlay(mainmenucam2nd, DataManager::cameraUI());
}

// Holds the native ads back, frame by frame, until the splash has gone. The preference is written
// as soon as it is found to be 0, so the first-start event is logged once and not at later menu
// starts.
engine::Routine MainMenu::MenuStart() {
    while (AdsSplashController::IsShowing) co_await engine::NextFrame{};
    NativeBannerSingleton::LoadNativeAdsIfPresent();
    if (engine::Preferences::GetInt(PrefKeys::FirstStart, 0) == 0) {
        engine::Preferences::SetInt(PrefKeys::FirstStart, 1);
        FirebaseManager::LogEvent("First_Start");
    }
}

engine::Routine MainMenu::AdsStart() {
    // The banner is requested only after the ad setup has completed, while the rest of Start goes
    // on without waiting.
    co_await AdsManager::DOInit(false);
    AdsManager::ShowBanner();
}

void MainMenu::Start() {
    StartCoroutine(AdsStart());
    GraphicsOption::Apply();
    data::Progress::SetBikeOwned(0);  // the first bike is always owned
    CurrentLevel = data::Progress::HighestUnlocked();
    // Has to come before OnBikeChanged, which shows the model at CurrentBike. The model count is
    // passed along to the lookup.
    CurrentBike = data::Progress::SelectedBike(static_cast<int>(bikemodels.size()));
    OnBikeChanged();
    if (coinLabel) coinLabel->SetText(std::to_string(GameConfiguration::SaveCoin()));
    flow::ride.DropRevive();
    engine::Time::SetTimeScale(1);
    // Pausing the listener silences everything, so the click is played only after it has been
    // released. The music has its own switch, which Update follows.
    if (GameConfiguration::soundonoff) {
        engine::AudioListener::SetPause(false);
        ClickSound();
    } else {
        engine::AudioListener::SetPause(true);
    }
    engine::Log::Info("bike " + std::to_string(CurrentBike));
    engine::Log::Info(std::to_string(GameConfiguration::levelHightest()));
    if (toLevelSelection) {
        // Cleared on use, so the request opens the level selection for one menu start and the
        // following one shows the home panel again.
        toLevelSelection = false;
        ShowPanel(garragePanel, false);
        ShowPanel(LevelSelectionPanel, true);
        ShowPanel(mainMenuEnviornment, false);
        // Goes through the button path for its banner, Mrec and click handling; the panel changes
        // it makes repeat those above and do no harm.
        buttonsargs("select");
    } else {
        ShowPanel(garragePanel, true);
        ShowPanel(mainMenuEnviornment, true);
        ShowPanel(LevelSelectionPanel, false);
    }
    // Opens on top of whichever panel was chosen above, once at least one day has passed since the
    // last claim.
    if (LastClaim::DaysSince() > 0) ShowPanel(weeklyRewardPanel, true);
}

void MainMenu::Update() {
    // Polled each frame, so a change of the music setting takes effect without a callback, and a
    // track that has ended starts over.
    if (mainmenumusic) {
        if (!GameConfiguration::musiconoff) mainmenumusic->Stop();
        else if (!mainmenumusic->isPlaying()) mainmenumusic->Play();
    }
    if (GameConfiguration::levelHightest() >= GameConfiguration::maxLevel) ShowPanel(unlockAllLevel, false);
}

void MainMenu::ClickSound() {
    if (buttonsounds) buttonsounds->Play();
}

// Each branch settles the native ad rectangle first: the back buttons of the level selection and
// the settings show it, the others hide it. Panels not named in a branch keep their state.
void MainMenu::buttonsargs(const std::string& btnName) {
    if (btnName == "play") {
        FirebaseManager::LogEvent("ClickPlayNow");
        HideNativeRect();
        ShowPanel(garragePanel, true);
        ClickSound();
    } else if (btnName == "select") {
        HideNativeRect();
        ShowPanel(LevelSelectionPanel, true);
        AdsManager::ShowBanner();
        ShowPanel(garragePanel, false);
        ShowPanel(mainMenuEnviornment, false);
        ClickSound();
        AdsManager::HideMrec();
    } else if (btnName == "Quit") {
        HideNativeRect();
        ClickSound();
        engine::Application::Quit();
    } else if (btnName == "Yes") {
        HideNativeRect();
        engine::Application::Quit();
    } else if (btnName == "No") {
        HideNativeRect();
        ClickSound();
    } else if (btnName == "Setting") {
        HideNativeRect();
        ClickSound();
        ShowPanel(SettingPanel, true);
    } else if (btnName == "Cashadd") {
        HideNativeRect();
        ClickSound();
        ShowPanel(DealPanel, true);
    } else if (btnName == "LevelSelectionBack") {
        ShowNativeRect();
        ClickSound();
        ShowPanel(LevelSelectionPanel, false);
        ShowPanel(garragePanel, true);
        ShowPanel(mainMenuEnviornment, true);
        Invoke([this] { BackPressHook(); }, kBackHookDelay);
    } else if (btnName == "SettingBack") {
        ShowNativeRect();
        ClickSound();
        ShowPanel(SettingPanel, false);
    } else if (btnName == "Dealbackbtn") {
        HideNativeRect();
        ClickSound();
        ShowPanel(DealPanel, false);
        ShowPanel(garragePanel, true);
    } else if (btnName == "RateUs") {
        HideNativeRect();
        ClickSound();
    } else if (btnName == "Garage") {
        HideNativeRect();
        ShowPanel(garagePanel, true);
    }
}

void MainMenu::LoadLevel(int levelNum) {
    AdsManager::HideMrec();
    // A locked level ends here, with the Mrec ad already hidden but the panels, the stars and
    // CurrentLevel unchanged.
    if (!data::Progress::IsUnlocked(levelNum)) return;
    CurrentLevel = levelNum;
    ShowPanel(mainMenuEnviornment, false);
    ShowPanel(garragePanel, false);
    ShowPanel(LoadingPanel, true);
    ShowPanel(LevelSelectionPanel, false);
    // Reset before the scene loads, so the count left by an earlier ride does not carry over.
    flow::ride.stars = 3;
    ClickSound();
    if (mainmenumusic) mainmenumusic->Stop();
    engine::Log::Info(std::to_string(GameConfiguration::interStartGame) + " Remote inter show");
    // The unlock check used the number as given; the ride gets it capped. With a maxLevel of 50, a
    // request for 52 plays level 50.
    CurrentLevel = std::min(levelNum, GameConfiguration::maxLevel);
    ShowPanel(LoadingPanel, true);
    engine::SceneManager::LoadScene(NextSceneIndex());
}

void MainMenu::LoadLevel() {
    AdsManager::HideMrec();
    if (!data::Progress::IsUnlocked(CurrentLevel)) return;
    if (CurrentLevel >= GameConfiguration::maxLevel) CurrentLevel = GameConfiguration::maxLevel;
    FirebaseManager::LogEvent("ClickLetGo");
    ShowPanel(LoadingPanel, true);
    ShowPanel(LevelSelectionPanel, false);
    flow::ride.stars = 3;
    ClickSound();
    if (mainmenumusic) mainmenumusic->Stop();
    engine::Log::Info(std::to_string(GameConfiguration::interStartGame) + " Remote inter show");
    // The request is made only when the setting is exactly 1; any other value goes straight to the
    // ride.
    if (GameConfiguration::interStartGame == 1) {
        // The ride starts whatever the ad does.
        AdsManager::ShowInterstitial([](Base::Ads::AdEvent, Base::Ads::AdType) {}, ads::placement::kStartGame,
                                     ads::item::RideLevel(), false);
    }
    LoadGamePlay();
}

void MainMenu::LoadGamePlay() { engine::SceneManager::LoadScene(NextSceneIndex()); }

void MainMenu::OnBikeChanged() {
    // A CurrentBike outside the list matches no index and hides every model.
    for (std::size_t i = 0; i < bikemodels.size(); ++i) ShowPanel(bikemodels[i], static_cast<int>(i) == CurrentBike);
}

void MainMenu::WatchVideoReward(int adsCoin) {
    // The amount is stored in the configuration and read back when the video answers, so a second
    // request made before then changes what the first one pays.
    GameConfiguration::videoAdsCoins = adsCoin;
    engine::Ref<MainMenu> self = this;
    AdsManager::ShowVideoReward(
        [self](Base::Ads::AdEvent event, Base::Ads::AdType) {
            // Other events pay nothing. If the menu has gone by the time of the answer, the Ref is
            // empty and the coins are added straight to the balance, without touching a panel.
            if (event != Base::Ads::AdEvent::ShowSuccess) return;
            if (MainMenu* m = self.get()) m->AddCoin(GameConfiguration::videoAdsCoins);
            else GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + GameConfiguration::videoAdsCoins);
        },
        ads::placement::kHomeVideo, ads::item::RideLevel());
}

void MainMenu::AddCoin(int coin) {
    GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + coin);
    if (Instance) ShowPanel(DealPanel, false);
}

void MainMenu::AddCoin() { GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + kTestCoinGrant); }

void MainMenu::UnlockAllLevel() {
    // The price itself is enough: 70000 coins buy the levels and leave 0, while 69999 are refused
    // with a message and no charge.
    if (GameConfiguration::SaveCoin() < kUnlockAllPrice) {
        if (iswhBuymoneytxt) iswhBuymoneytxt->SetText("Not enough money");
    } else {
        FirebaseManager::LogEvent("UnlockAllLevel");
        GameConfiguration::SetLevelHightest(GameConfiguration::maxLevel);
        if (iswhBuymoneytxt) iswhBuymoneytxt->SetText("Unlocked all Levels");
        GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() - kUnlockAllPrice);
        // Set before the reload, because the new menu's Start reads it; being static, it outlives
        // this object.
        toLevelSelection = true;
        engine::SceneManager::LoadScene(flow::scenes::kMenu);
    }
    // Reached on both outcomes, so the message panel shows the refusal as well as the success.
    ShowPanel(whBike, true);
    if (Instance) Instance->ClickSound();
}

// Takes no coins and leaves toLevelSelection alone, unlike the purchase above.
void MainMenu::UnlockAllLevels() {
    GameConfiguration::SetLevelHightest(GameConfiguration::maxLevel);
    engine::SceneManager::LoadScene(flow::scenes::kMenu);
}

void MainMenu::CloseDailyReward() { ShowPanel(weeklyRewardPanel, false); }

void MainMenu::back_operation() {
    // One panel closes per call, and the order of the tests decides which: with the daily reward
    // over the settings, the first call closes the reward and the second the settings.
    if (PanelShown(weeklyRewardPanel)) {
        ShowPanel(weeklyRewardPanel, false);
    } else if (PanelShown(SettingPanel)) {
        ShowPanel(SettingPanel, false);
    } else if (PanelShown(DealPanel)) {
        ShowPanel(DealPanel, false);
    } else if (PanelShown(LevelSelectionPanel)) {
        ShowPanel(LevelSelectionPanel, false);
        ShowPanel(garragePanel, true);
        // The home panel stands in front of the scenery, as after the back button.
        ShowPanel(mainMenuEnviornment, true);
        // The index is checked because CurrentBike is shared with other code and need not match
        // this showcase; a bike without an Animator is skipped.
        if (CurrentBike >= 0 && CurrentBike < static_cast<int>(bikemodels.size()) && bikemodels[CurrentBike])
            if (auto* anim = bikemodels[CurrentBike]->GetComponent<engine::Animator>()) anim->SetTrigger("play");
    }
}

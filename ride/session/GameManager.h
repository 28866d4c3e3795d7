#pragma once
// The level session: one per load of the game scene. It builds the ride (level, bike, camera
// targets), runs the clock, tells the HUD's view (HudView) what to show, dispatches every HUD
// and panel button by name, and ends the session with a scene load. The controls reach it
// through the control record, which tells it of each press; the complete panel's labels sit
// with the panel's view (CompletePanelController). What must survive the reload (the clock
// across a revive, the last checkpoint, the ride's outcome and stars) lives in flow/, whose
// faces some of the statics below are; the music clip lives in the statics.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"
#include "flow/RideOutcome.h"
#include "ride/controls/ControlAction.h"
#include "ride/results/SessionRules.h"

namespace engine {
class Text;
class AudioSource;
class AudioClip;
class Material;
class Camera;
}  // namespace engine

class SpeedoMeter;
class controlHub;
class HudView;

class GameManager : public engine::Behaviour {
public:
    // Scene objects.
    engine::Ref<SpeedoMeter> speedoMeter;
    engine::Ref<engine::GameObject> LevelFailedPanel;
    engine::Ref<engine::GameObject> LevelCompletepanel;
    engine::Ref<engine::GameObject> LevelPausePanel;
    engine::Ref<engine::GameObject> HUDPanel;
    engine::Ref<engine::GameObject> ratesUsPanel;
    engine::Ref<engine::GameObject> levels;      // the level instance (set at start)
    engine::Ref<engine::GameObject> playerBike;  // the bike instance (set at start)
    std::vector<engine::Prefab> bike;            // bike templates by bike index
    engine::Ref<engine::GameObject> playerbikepos;  // the spawn point (a level may replace it)
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::GameObject> staranimated;
    engine::Ref<engine::GameObject> throttleButton;
    engine::Ref<engine::GameObject> brakeButton;
    engine::Ref<engine::GameObject> leftRightButton;
    engine::Ref<engine::GameObject> jumpButton;
    engine::Ref<engine::GameObject> NotEnoughCoins;  // shown when a coin revive cannot be paid
    engine::Ref<engine::GameObject> backFlip;
    engine::Ref<engine::GameObject> frontFlip;

    // Counters.
    int panelIndex = 0;  // scene index "Load" goes to; "Home" sets 1
    int isPause = 0;     // +1 each time the game halts for pause
    int front_flips = 0;
    int back_flips = 0;
    int completeCoins = 0;

    // Star targets (s).
    std::vector<float> target_time_for_3_stars;  // by level - 1
    float target_time_for_2_stars = 0;           // computed at start

    // Result panel widgets.
    engine::Ref<engine::GameObject> btnComplete;
    engine::Ref<engine::GameObject> x2Panel;
    engine::Ref<engine::Text> UseCoinsText;  // the failed panel's revive price

    bool isFailRewarded = false;  // the failed panel shows its revive offer

    // Sound.
    std::vector<std::shared_ptr<engine::AudioClip>> allmainAudioSound;  // ride music clips
    engine::Ref<engine::AudioSource> CompleteSound;
    engine::Ref<engine::AudioSource> FailedSound;
    engine::Ref<engine::AudioSource> chechkpointsound;
    engine::Ref<engine::AudioSource> buttonsound;
    engine::Ref<engine::AudioSource> gamePlayeAudio;  // ride music player
    engine::Ref<engine::AudioSource> CoinSound;
    engine::Ref<engine::AudioSource> FireWorkSound;
    engine::Ref<engine::AudioSource> GoodJobSound;

    // The see-through looks of tubes while the rider is inside them; by default the shared
    // materials "tubeTransparent" and "tubeTransparent1".
    std::shared_ptr<engine::Material> tubeTransparent;
    std::shared_ptr<engine::Material> tubeTransparent1;

    // Session flags.
    bool isTutorialInProgress = false;
    bool isCompleted = false;  // the ride ended (finish or crash); stops the clock
    flow::FinishedFlag isFinished;  // the finish was reached (a face of flow::ride)
    int levelNumber = 0;
    int CoinsToRevive = 0;     // computed at start
    bool isJump = false;       // a jump impulse was given and the bike has not landed since
    bool isTimeRun = false;    // the clock runs; set by the first throttle input

    engine::Ref<engine::GameObject> complete;  // the finish (tagged "Complete"), found at start

    // Short HUD animations and their anchor.
    engine::Prefab flipAnimSpine;
    engine::Prefab chekpointAnimSpine;
    engine::Prefab reviveAnimSpine;
    engine::Ref<engine::GameObject> posAnimSpine;

    engine::Ref<engine::GameObject> hdWater;
    engine::Ref<engine::GameObject> nonHDWater;
    engine::Ref<engine::GameObject> UnLockBikePanel;
    engine::Ref<engine::Camera> gamePlayCamUI;

    // Statics: they survive scene reloads. The references and the flag are faces of flow/.
    static float& currentTimer;       // (s) the level clock; kept across a revive
    static int& star;                 // stars of the last completion
    static int isFail;                // cycled 0, 1, 2 by the failed panel; no reader
    static int isComplete;            // no reader
    static flow::ReviveFlag isRespawn;  // the next session start is a revive
    static bool isRewardPanelShown;   // cleared by Retry, Home and Next
    static int numberMainSound;       // ride music clip index
    static engine::Vector3& lastPointPosition;  // last checkpoint touched; zero: none
    static engine::Ref<GameManager> instance;  // the live session

    template <typename F> static void Reflect(F& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // The single entry for HUD and panel buttons and for internal navigation.
    void Buttonsargs(const std::string& btnName);
    void InterRetry() { Buttonsargs("Retry"); }
    void InterHome() { Buttonsargs("Home"); }
    void InterNextLevel() { Buttonsargs("Next"); }
    void OnAdsComplete() { Buttonsargs("WatchVideo"); }

    // The scene buttons' control entries: each presses or lets go of its control on the
    // control record, like every other input source.
    void isThrottledefine(bool pressed);
    void isbrakedefine(bool pressed);
    void isLeftdefine(bool pressed);
    void isrightdefine(bool pressed);
    void isNitrodefine(bool pressed);
    void jump();

    // Results and rewards.
    void levelComplete();
    void cancel();
    void PassLevel();
    void WatchAdsPassLevel();
    void X2CoinClick();
    void OnAdsCompleteX2Coin();
    void OnAdsInterCompleteGame();
    engine::Routine complete_panel_coins_scenerio(bool isAds);
    void levelFailed() {}
    void PlayS() {}
    void RemoveAds() {}
    void Completedelay() {}

    // Spawns a short HUD animation at posAnimSpine; it is gone 1 s later.
    void initAnimSpine(const engine::Prefab& animTemplate);

    // The back key (escape, a gamepad's B): resume when paused, pause when no result panel is
    // up; then a failed panel showing its revive offer goes back to the plain view.
    void BackKey();

    // What the session does on a press or release of a control (the record tells it): the
    // first throttle starts the clock, throttle and nitro show their effects, a jump throws
    // the bike up once until it lands.
    void OnControl(ControlAction action, bool pressed);

    void Load();      // loads the scene at panelIndex
    void Load1();     // current level + 1 and reload the game scene
    void gameHault(); // isPause + 1, time scale 0

    // The running count-up of the results (for the view and tests).
    int resultsTotalCoins() const { return totalCoins_; }
    bool resultsDone() const { return resultsDone_; }

    // Back to the launch values of the statics. For tests.
    static void ResetStatics();

private:
    void ShowClock();
    controlHub* Controls();  // the scene's control record, heard from once found
    HudView* Hud();          // the HUD panel's view
    void Press(ControlAction action, bool pressed);
    void PlayButtonSound();
    void ReloadGameScene();
    void OnSceneLoaded();
    engine::Routine CountUp(engine::Text* stageText, int target, int totalBefore);

    int totalCoins_ = 0;
    int lastTotalText_ = 0;
    bool resultsDone_ = false;
    engine::RoutineId pendingHalt_ = 0;  // the pause's halt, due 0.1 s after "Pause"
    std::uint64_t sceneLoadedToken_ = 0;
    std::uint64_t nextLevelToken_ = 0;
    std::uint64_t landedToken_ = 0;
    std::uint64_t flippedToken_ = 0;
    engine::Ref<controlHub> controls_;
    engine::Ref<HudView> hud_;
};

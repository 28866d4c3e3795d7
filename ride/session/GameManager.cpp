/*
 * Runs a ride from scene load to the next reload. Start builds the level and the bike from
 * flow::nextRun, Update keeps the music, clock and progress going, and Buttonsargs turns button
 * names into pauses, purchases and scene changes. Control presses go through the controlHub
 * record, whose onPress hook brings them to OnControl for the HUD, the bike's effects and the
 * jump. A revive is a reload too: isRespawn, lastPointPosition and currentTimer are left set
 * beforehand and read by the next Start.
 */
#include "ride/session/GameManager.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "ads/placements/NativeBannerSingleton.h"
#include "data/DataManager.h"
#include "data/GameConfiguration.h"
#include "data/GlobalValues.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "flow/Run.h"
#include "flow/SceneFlow.h"
#include "ride/bike/BikeController.h"
#include "ride/camera/CameraRotateSwitcher.h"
#include "ride/results/SessionRules.h"
#include "ride/camera/SmoothFollow.h"
#include "ride/controls/controlHub.h"
#include "ride/hud/HudView.h"
#include "ride/hud/SpeedoMeter.h"
#include "ride/rider/BodyTrigger.h"
#include "services/FirebaseManager.h"
#include "ui/GameStateManager.h"

using Base::FirebaseManager;
using Base::Ads::AdEvent;
using Base::Ads::AdsManager;
using Base::Ads::AdType;

namespace {

constexpr const char* kTag = "[GameManager] ";

// Null is accepted here and in the helpers below, so a panel, sound or label left unset is
// skipped.
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

bool IsShown(engine::GameObject* go) { return go && go->activeSelf(); }

void PlayClip(engine::AudioSource* source) {
    if (source) source->Play();
}

void Stop(engine::AudioSource* source) {
    if (source) source->Stop();
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// An ad result nobody waits for.
void IgnoreResult(AdEvent, AdType) {}

}  // namespace

// Only unset materials are filled in. BodyTrigger takes them from the session when the rider
// enters a tube.
void GameManager::Awake() {
    if (!tubeTransparent) tubeTransparent = engine::Material::Shared("tubeTransparent");
    if (!tubeTransparent1) tubeTransparent1 = engine::Material::Shared("tubeTransparent1");
}

// The subscriptions capture this object directly, so each token kept here has to be given back in
// OnDisable.
void GameManager::OnEnable() {
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe(
        [this](engine::Scene*, engine::LoadSceneMode) { OnSceneLoaded(); });
    // The complete screen's offer view asks for the next level without knowing the session.
    nextLevelToken_ = flow::Requests::NextLevel().Subscribe([this] { Buttonsargs("Next"); });
    // What the ridden bike measures: a landing frees the jump, a flip counts and shows.
    landedToken_ = BikeController::Landed().Subscribe([this] { isJump = false; });
    // A back flip raises back_flips, the other direction front_flips; both show the same
    // animation.
    flippedToken_ = BikeController::Flipped().Subscribe([this](FlipDirection direction) {
        ++(direction == FlipDirection::Back ? back_flips : front_flips);
        initAnimSpine(flipAnimSpine);
    });
}

// With controls_ cleared, the next call of Controls looks the record up and hooks it again.
void GameManager::OnDisable() {
    if (controls_) controls_->onPress = nullptr;
    controls_ = nullptr;
    engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
    flow::Requests::NextLevel().Unsubscribe(nextLevelToken_);
    BikeController::Landed().Unsubscribe(landedToken_);
    BikeController::Flipped().Unsubscribe(flippedToken_);
}

void GameManager::OnSceneLoaded() {
    // The HUD's UI camera, the native ads' and the data manager's draw over the ride (each once).
    engine::Camera* main = mainCamera ? mainCamera->GetComponentInChildren<engine::Camera>() : nullptr;
    // Without a main camera there is no stack to draw over.
    if (!main) return;
    for (engine::Camera* overlay :
         {gamePlayCamUI.get(), Base::Ads::NativeBannerSingleton::cameraUI(), DataManager::cameraUI()}) {
        if (!overlay) continue;
        bool stacked = false;
        // Compared by address, so a camera already in the stack is not added a second time when
        // another scene load is reported.
        for (const auto& c : main->stack) stacked = stacked || c.get() == overlay;
        if (!stacked) main->stack.emplace_back(overlay);
    }
}

// The order matters: the level is built before the spawn point is read, the bike is made before
// the speedometer and camera are given it, and the finish is looked up after the level has been
// created.
void GameManager::Start() {
    const int level = flow::nextRun.level;
    Controls();  // hear the controls before the first press

    // 1. The first ten level sessions of the install are counted.
    if (GlobalValues::IsInSessionPlayTracking()) {
        // Logged before the count is increased, so the event's name carries the count as it stood
        // when this ride began.
        FirebaseManager::LogEvent("x_play_start_count_" + std::to_string(GlobalValues::GetSessionPlay()),
                                  Base::EventParams{{"level", std::to_string(level)}});
        GlobalValues::IncreaseSessionPlay();
    }
    // 2.
    AdsManager::HideMrec();
    GameConfiguration::interCompleteShow = false;
    // 3.
    SetActive(btnComplete, false);
    // The clock stands still until OnControl sees the throttle.
    isTimeRun = false;
    if (HudView* view = Hud()) view->ShowLevel(level);
    isCompleted = false;
    // A Retry after gameHault reloads with the time scale still at 0; without this the new ride
    // would stand still.
    engine::Time::SetTimeScale(1);
    // 4. Non-zero after a revive.
    ShowClock();
    // 5.
    if (level >= 1 && level <= static_cast<int>(target_time_for_3_stars.size())) {
        // Levels count from 1 and the table from 0, so level 5 reads entry 4. Outside the table
        // the two-star target is left unchanged.
        target_time_for_2_stars = SessionRules::TwoStarTarget(target_time_for_3_stars[level - 1]);
    } else {
        engine::Log::Error(std::string(kTag) + "no 3-star target time for level " + std::to_string(level));
    }
    // 6. The music starts at step 14, once its clip for this ride is set.
    if (!GameConfiguration::musiconoff) Stop(gamePlayeAudio);
    engine::AudioListener::SetPause(!GameConfiguration::soundonoff);
    // 7.
    isPause = 0;
    flow::menuMarks.isLaunch = true;
    engine::Application::SetKeepAwake(true);
    // BodyTrigger, MyControl and player reach the session through this pointer, and do without one
    // while it is null.
    instance = this;
    flow::ride.resultsScreen = LevelCompletepanel;
    // 8. A level may carry its own spawn point, set while it is built.
    engine::Prefab levelTemplate = engine::Resources::Load("Level/Level" + std::to_string(level));
    // A missing template is only logged; the steps below check for the level, the finish and the
    // bike before using them.
    if (levelTemplate) levels = engine::Instantiate(levelTemplate);
    else engine::Log::Error(std::string(kTag) + "no level template Level/Level" + std::to_string(level));
    // The bike is made where steps 11 and 12 put it, so it never appears anywhere else (its
    // rider's trigger would touch whatever stands at the template's origin).
    const engine::Vector3 spawn = playerbikepos ? playerbikepos->transform()->position() : engine::Vector3{};
    const engine::Quaternion spawnRotation =
        playerbikepos ? playerbikepos->transform()->rotation() : engine::Quaternion::identity();
    // Kept in a local because the bike's position needs it here and isRespawn is cleared further
    // down.
    const bool revive = isRespawn;
    // A revive takes x and y from the checkpoint and z from the spawn point: a checkpoint at (120,
    // 4, 3) with a spawn z of 0 puts the bike at (120, 4, 0).
    const engine::Vector3 bikePosition = revive ? engine::Vector3{lastPointPosition.x, lastPointPosition.y, spawn.z} : spawn;
    const int bikeIndex = flow::nextRun.bike;
    // Both the index and the slot are checked, since a list entry may be empty.
    if (bikeIndex >= 0 && bikeIndex < static_cast<int>(bike.size()) && bike[bikeIndex])
        playerBike = engine::Instantiate(bike[bikeIndex], bikePosition, spawnRotation);
    else engine::Log::Error(std::string(kTag) + "no bike template for bike " + std::to_string(bikeIndex));

    BikeController* controller = playerBike ? playerBike->GetComponent<BikeController>() : nullptr;
    // 9.
    if (speedoMeter) speedoMeter->linkToBike = controller;
    if (mainCamera && playerBike) {
        if (auto* follow = mainCamera->GetComponentInChildren<SmoothFollow>()) follow->target = playerBike;
        if (auto* switcher = mainCamera->GetComponentInChildren<CameraRotateSwitcher>())
            switcher->cameraTarget = playerBike;
    }
    // 10.
    complete = engine::GameObject::FindWithTag("Complete");
    // Measured from the spawn point even on a revive. With the spawn at x 0, a checkpoint at 120
    // and the finish at 300 along one line, the length stays 300 and not 180, so progress carries
    // on from the checkpoint.
    if (HudView* view = Hud(); view && complete)
        view->SetCourseLength((complete->transform()->position() - spawn).magnitude());
    if (HudView* view = Hud(); view && levels) view->PlaceLessons(*levels, spawn.x);
    // 11. and 12.
    if (revive) {
        // Used up here, so that a later reload counts as a fresh ride unless a revive sets it
        // again.
        isRespawn = false;
        initAnimSpine(reviveAnimSpine);
    } else {
        FirebaseManager::LogEvent("ts_startlevel", Base::EventParams{{"level", std::to_string(level)}});
        GameConfiguration::checkStart = false;
        // Only a fresh ride moves to the next track; a revive keeps the one it had.
        numberMainSound = SessionRules::NextMusicIndex(numberMainSound, static_cast<int>(allmainAudioSound.size()));
    }
    // 13.
    CoinsToRevive = SessionRules::CoinsToRevive(level);
    SetText(UseCoinsText, std::to_string(CoinsToRevive));  // the coin revive's price label
    // 14. A source plays the clip it was started with, so the clip is set before it plays.
    if (gamePlayeAudio && numberMainSound < static_cast<int>(allmainAudioSound.size()))
        gamePlayeAudio->clip = allmainAudioSound[numberMainSound];
    if (GameConfiguration::musiconoff) PlayClip(gamePlayeAudio);
}

void GameManager::Update() {
    // 1. Only while the ride is on screen: the pause and the result panels stopped it.
    if (!GameConfiguration::musiconoff) Stop(gamePlayeAudio);
    else if (gamePlayeAudio && !gamePlayeAudio->isPlaying() && !IsShown(LevelPausePanel) &&
             !IsShown(LevelCompletepanel) && !IsShown(LevelFailedPanel))
        gamePlayeAudio->Play();
    // 2.
    if (!isCompleted && isTimeRun) {
        // isCompleted is set at a finish or a crash, which freezes the clock at the ride's time
        // while the panel is still to come.
        currentTimer += engine::Time::deltaTime();
        ShowClock();
    }
    // 3.
    if (engine::Input::GetKeyDown(engine::Input::kBackKey)) BackKey();
    // 4. The progress toward the finish, until the ride is over.
    if (HudView* view = Hud(); view && !BodyTrigger::finish && playerBike && complete)
        view->ShowDistanceToFinish(
            engine::Vector3::Distance(playerBike->transform()->position(), complete->transform()->position()));
}

// The back key toggles the pause, and does not open it over the failed or completed panel.
void GameManager::BackKey() {
    if (IsShown(LevelPausePanel)) Buttonsargs("Resume");
    else if (!IsShown(LevelFailedPanel) && !IsShown(LevelCompletepanel)) Buttonsargs("Pause");
    // For a rewarded fail the failed panel's first child is shown in place of its second. The
    // counts are checked because the panel may have fewer children.
    if (isFailRewarded && LevelFailedPanel) {
        auto* t = LevelFailedPanel->transform();
        if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(true);
        if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(false);
    }
}

void GameManager::ShowClock() {
    if (HudView* view = Hud()) view->ShowClock(currentTimer);
}

// The view is kept once found. Until then each call tries again, so callers have to expect null.
HudView* GameManager::Hud() {
    if (!hud_ && HUDPanel) hud_ = HUDPanel->GetComponent<HudView>();
    return hud_.get();
}

void GameManager::PlayButtonSound() { PlayClip(buttonsound); }

void GameManager::ReloadGameScene() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // A scene outside the build list has a negative index and cannot be reloaded by number, so the
    // game scene is loaded by its configured name.
    if (active && active->buildIndex() >= 0) engine::SceneManager::LoadScene(active->buildIndex());
    else engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
}

// Acts on an exact name; an unknown one does nothing. The "Inter" names show an advert and then
// call this again with the plain name, and both ways to revive, by video and by coins, end in
// "WatchVideo".
void GameManager::Buttonsargs(const std::string& btnName) {
    // Delayed calls and advert results hold this reference, and check it because a reload may have
    // removed the session before they run.
    engine::Ref<GameManager> self(this);
    if (btnName == "Retry") {
        // Clears what a revive would carry over, so the ride starts at the spawn point with the
        // clock at zero.
        isRespawn = false;
        isRewardPanelShown = false;
        star = 3;
        lastPointPosition = {0, 0, 0};
        FirebaseManager::LogEvent("Replay");
        currentTimer = 0;
        ReloadGameScene();
        PlayButtonSound();
    } else if (btnName == "RetryInter") {
        PlayButtonSound();
        // The result is ignored, so the retry goes ahead whether or not an advert was shown.
        AdsManager::ShowInterstitial(IgnoreResult, ads::placement::kRetry, ads::item::RideLevel(), false);
        Buttonsargs("Retry");
    } else if (btnName == "Home") {
        PlayButtonSound();
        panelIndex = flow::scenes::kMenu;
        isPause = 0;
        // A pause may have left the time scale at 0, and the menu would then open with time
        // stopped.
        engine::Time::SetTimeScale(1);
        isRewardPanelShown = false;
        PlayButtonSound();
        lastPointPosition = {0, 0, 0};
        currentTimer = 0;
        engine::SceneManager::LoadScene(flow::scenes::kMenu);
    } else if (btnName == "HomeInter") {
        PlayButtonSound();
        AdsManager::ShowInterstitial(IgnoreResult, ads::placement::kHome, ads::item::RideLevel(), false);
        Buttonsargs("Home");
    } else if (btnName == "Pause") {
        PlayButtonSound();
        Stop(gamePlayeAudio);
        SetActive(HUDPanel, false);
        // The HUD has just been hidden, so no pedal or lean may stay held in the record across the
        // pause.
        if (controlHub* record = Controls()) record->ReleasePedalsAndLeans();
        SetActive(LevelPausePanel, true);
        // Any halt still waiting is dropped first, so pressing Pause twice leaves a single one
        // pending.
        StopCoroutine(pendingHalt_);
        pendingHalt_ = Invoke([self] { if (self) self->gameHault(); }, 0.1f);
    } else if (btnName == "Resume") {
        // A resume within the pause's first tenth of a second: the halt must not follow it.
        StopCoroutine(pendingHalt_);
        pendingHalt_ = 0;
        if (GameConfiguration::musiconoff) PlayClip(gamePlayeAudio);
        engine::Time::SetTimeScale(1);
        SetActive(HUDPanel, true);
        SetActive(LevelPausePanel, false);
        PlayButtonSound();
    } else if (btnName == "Next") {
        PlayButtonSound();
        isRespawn = false;
        isRewardPanelShown = false;
        lastPointPosition = {0, 0, 0};
        currentTimer = 0;
        // Raised before the limit is tested: with a maxLevel of 50, going on from level 50 gives
        // 51 and leads to the menu, while 49 gives 50 and reloads.
        flow::nextRun.level += 1;
        // A trial bike lasts one ride: the next level starts from the menu.
        if (!IsShown(UnLockBikePanel) && flow::nextRun.OnTrialBike()) {
            engine::SceneManager::LoadScene(flow::scenes::kMenu);
            return;
        }
        if (flow::nextRun.level > GameConfiguration::maxLevel)
            engine::SceneManager::LoadScene(flow::scenes::kMenu);
        else
            ReloadGameScene();
    } else if (btnName == "NextInter") {
        AdsManager::ShowInterstitial(IgnoreResult, ads::placement::kNextLevel, ads::item::RideLevel(), false);
        Buttonsargs("Next");
    } else if (btnName == "reward") {
        AdsManager::ShowVideoReward(
            [self](AdEvent event, AdType) {
                // Only a successfully shown video earns the revive; other results leave the failed
                // ride as it is.
                if (event == AdEvent::ShowSuccess && self) self->Buttonsargs("WatchVideo");
            },
            ads::placement::kRevive, ads::item::RideLevel());
    } else if (btnName == "WatchVideo") {
        PlayButtonSound();
        Base::GameStateManager::Revice(true);  // the ride goes on from its last checkpoint
        // The clock and the checkpoint position are left alone, unlike in Retry, so the ride goes
        // on from there with its time.
        isRespawn = true;
        ReloadGameScene();
    } else if (btnName == "usecoins") {
        PlayButtonSound();
        // A balance equal to the price is enough: 100 coins at a price of 100 leave 0.
        if (GameConfiguration::SaveCoin() < CoinsToRevive) {
            SetActive(NotEnoughCoins, true);
        } else {
            FirebaseManager::LogEvent("ReviveByCoinShow");
            GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() - CoinsToRevive);
            Buttonsargs("WatchVideo");
        }
    } else if (btnName == "passlevel") {
        PassLevel();
    }
}

namespace {
BikeController* RiddenBike(GameManager& session) {
    return session.playerBike ? session.playerBike->GetComponent<BikeController>() : nullptr;
}
}  // namespace

// Looks the record up on first use and hooks onPress at the same moment, so the hook is set once
// per lookup. Returns null while there is no record.
controlHub* GameManager::Controls() {
    if (!controls_) {
        controls_ = controlHub::Find();
        if (controls_)
            controls_->onPress = [self = engine::Ref<GameManager>(this)](ControlAction action, bool pressed) {
                if (self) self->OnControl(action, pressed);
            };
    }
    return controls_.get();
}

// With a record the press reaches OnControl through its onPress hook; calling OnControl here as
// well would handle the press twice. Without one it is called directly.
void GameManager::Press(ControlAction action, bool pressed) {
    if (controlHub* record = Controls()) record->Press(action, pressed);
    else OnControl(action, pressed);
}

void GameManager::isThrottledefine(bool pressed) { Press(ControlAction::Throttle, pressed); }
void GameManager::isbrakedefine(bool pressed) { Press(ControlAction::Brake, pressed); }
void GameManager::isLeftdefine(bool pressed) { Press(ControlAction::LeanLeft, pressed); }
void GameManager::isrightdefine(bool pressed) { Press(ControlAction::LeanRight, pressed); }
void GameManager::isNitrodefine(bool pressed) { Press(ControlAction::Nitro, pressed); }
// Only a press is sent, as OnControl ignores the release of a jump.
void GameManager::jump() { Press(ControlAction::Jump, true); }

// The HUD hears of each action first, even one the bike then ignores, such as a jump in mid-air.
void GameManager::OnControl(ControlAction action, bool pressed) {
    if (HudView* view = Hud()) view->OnControl(action, pressed);
    BikeController* ridden = RiddenBike(*this);
    switch (action) {
    case ControlAction::Throttle:
        isTimeRun = true;  // the first press or release starts the clock
        // A ride once ended stays ended: throttle (Space is also the panels' press key) neither
        // restarts the clock under the results nor adds to the clock a revive carries on.
        if (ridden && ridden->exhaust) ridden->exhaust->SetActive(pressed);
        break;
    case ControlAction::Nitro:
        if (ridden && ridden->thruster) ridden->thruster->SetActive(pressed);
        break;
    case ControlAction::Jump: {
        if (!pressed || isJump) return;  // one jump until the bike lands again
        // Stays set until the Landed subscription from OnEnable clears it.
        isJump = true;
        if (!playerBike) return;
        // A force acts over one physics step, so the speed gained is force times step over mass:
        // 100000 N for 0.02 s on a 200 kg body would give 10 m/s upward.
        if (auto* body = playerBike->GetComponent<engine::Rigidbody>())
            body->AddForce(engine::Vector3::up() * 10000.0f * 10.0f, engine::ForceMode::Force);
        break;
    }
    case ControlAction::Brake:
    case ControlAction::LeanLeft:
    case ControlAction::LeanRight: break;
    }
}

// Spawns the animation at the anchor's place, as its sibling, and removes it after one second. An
// unset template or anchor shows nothing.
void GameManager::initAnimSpine(const engine::Prefab& animTemplate) {
    if (!animTemplate || !posAnimSpine) return;
    engine::Transform* anchor = posAnimSpine->transform();
    engine::Transform* parent = anchor->parent();
    engine::GameObject* spawned =
        engine::Instantiate(animTemplate, anchor->position(), anchor->rotation(), parent);
    if (!spawned) return;
    // The checkpoint animation never plays over a revive animation.
    if (animTemplate == chekpointAnimSpine && parent) {
        // The revive animation is recognised by its instance name, so renaming that template would
        // break this check. The hidden copy is still destroyed below.
        for (engine::Transform* child : parent->children())
            if (child->gameObject() != spawned && child->gameObject()->name == "Spine GameObject (revive)(Clone)")
                spawned->SetActive(false);
    }
    engine::Destroy(spawned, 1.0f);
}

// Loads the scene last stored in panelIndex, which "Home" sets to the menu.
void GameManager::Load() { engine::SceneManager::LoadScene(panelIndex); }

void GameManager::Load1() {
    // Raised before the reload, because Start reads the level from flow::nextRun.
    flow::nextRun.level += 1;
    ReloadGameScene();
}

// Runs a tenth of a second after "Pause" unless "Resume" cancels it first. isPause counts the
// halts and is set back to 0 by Start and "Home".
void GameManager::gameHault() {
    isPause += 1;
    engine::Time::SetTimeScale(0);
}

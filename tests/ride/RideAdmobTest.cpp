// The revive video with the real AdMob adapter on the ads SDK stand-in: after a crash past a
// checkpoint the failed panel's video restarts the ride at that checkpoint with its clock as it
// was; a video the player closes before its reward revives nothing.
#include <gtest/gtest.h>

#include "ads/AdmobHelper.h"
#include "ads/AdsManager.h"
#include "data/GameConfiguration.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "ride/bike/BikeController.h"
#include "ride/session/GameManager.h"
#include "sdk/ads/AdsStandIn.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/Autopilot.h"
#include "tools/levels/LevelRide.h"

namespace ride_admob_test {

using Base::Ads::AdEvent;
using Base::Ads::AdmobHelper;
using Base::Ads::AdsManager;

constexpr int kFps = 60;

class RideAdmob : public testing::Test {
protected:
    RideAdmob() : h(data.path(), KS_SOURCE_DIR "/assets") {
        GameManager::ResetStatics();
        AdsManager::ResetStatics();
        AdmobHelper::ResetStatics();
        AdsManager::CanRequestAds = [] { return true; };  // consent as shipped: not required
    }
    ~RideAdmob() override {
        GameManager::ResetStatics();
        AdsManager::ResetStatics();
        AdmobHelper::ResetStatics();
        engine::Time::SetTimeScale(1);
        engine::AudioListener::SetPause(false);
    }
    void Ticks(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFps); ++i) h.engine().Tick(levels::LevelRide::kFrame);
    }
    void Autopilot(levels::LevelRide& ride, const std::function<bool()>& stop) {
        levels::Autopilot pilot;
        while (!ride.over() && !stop()) {
            bool jump = false;
            ride.Hold(pilot.Decide(levels::Autopilot::Read(*ride.bike()), &jump), jump);
            ride.Frame();
        }
    }
    void Stand(levels::LevelRide& ride, float seconds, const HeldControls& held = {}) {
        for (int i = 0; i < static_cast<int>(seconds * kFps) && !ride.over(); ++i) {
            ride.Hold(held);
            ride.Frame();
        }
    }
    // Level 5 past its first checkpoint, then the bike looped over: a crash, and its failed
    // panel 4 s later. The ads manager is started at the ride's start, as the start-up has.
    float CrashPastACheckpoint(levels::LevelRide& ride) {
        ride.Begin(5, 0);
        EXPECT_TRUE(ride.WaitForSession()) << ride.Report().error;
        EXPECT_TRUE(AdsManager::CheckInstance());
        AdsManager::Init(true);
        Autopilot(ride, [] { return GameManager::lastPointPosition.x != 0; });
        EXPECT_GT(GameManager::lastPointPosition.x, 0) << "no checkpoint reached";
        Stand(ride, 1);
        HeldControls loop;
        loop.throttle = loop.nitro = loop.leanBack = true;
        Stand(ride, 8, loop);
        EXPECT_TRUE(BikeController::crashed) << ride.Report().ToJson();
        Ticks(6);
        return GameManager::lastPointPosition.x;
    }
    static bool GameRunning() { return engine::Time::timeScale() == 1 && !engine::AudioListener::pause(); }

    testsupport::TempFolder data;
    ridetest::RideHarness h;
};

TEST_F(RideAdmob, TheReviveVideoRestartsTheRideAtItsCheckpointWithItsClock) {
    levels::LevelRide ride(h.engine());
    const float checkpointX = CrashPastACheckpoint(ride);
    ASSERT_TRUE(AdsManager::RewardIsReady());
    const float clock = GameManager::currentTimer;
    ASSERT_GT(clock, 1.f);
    const std::uint64_t crashed = ride.session()->GetInstanceID();
    ride.session()->Buttonsargs("reward");
    Ticks(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the video covers the failed panel";
    Ticks(4);
    EXPECT_EQ(GameManager::instance->GetInstanceID(), crashed) << "no revive before the video has paid";
    // The reward, 5 s into the video, reloads the ride.
    for (int i = 0; i < 5 * kFps && GameManager::instance && GameManager::instance->GetInstanceID() == crashed; ++i)
        h.engine().Tick(levels::LevelRide::kFrame);
    ASSERT_TRUE(ride.Rejoin()) << ride.Report().error;
    EXPECT_NE(ride.session()->GetInstanceID(), crashed);
    EXPECT_NEAR(ride.x(), checkpointX, 1.0f) << "revived at the checkpoint";
    EXPECT_NEAR(GameManager::currentTimer, clock, 0.1f) << "the clock goes on from the crash";
    Ticks(2);  // the video closes
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(AdsManager::TotalRewardSuccess, 1);
}

TEST_F(RideAdmob, AReviveVideoClosedBeforeItsRewardRevivesNothing) {
    levels::LevelRide ride(h.engine());
    CrashPastACheckpoint(ride);
    ASSERT_TRUE(AdsManager::RewardIsReady());
    GameManager* crashed = ride.session();
    const std::uint64_t id = crashed->GetInstanceID();
    crashed->Buttonsargs("reward");
    Ticks(2);
    ASSERT_NE(sdk::AdsStandIn::Current().showing(), nullptr);
    sdk::AdsStandIn::Current().CloseShowing();
    Ticks(8);
    ASSERT_EQ(GameManager::instance->GetInstanceID(), id) << "the ride was reloaded";
    EXPECT_TRUE(crashed->LevelFailedPanel->activeSelf());
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(AdsManager::TotalRewardSuccess, 0);
    EXPECT_NE(AdsManager::LastAdEvent, AdEvent::ShowRequest);
}

}  // namespace ride_admob_test

// Rides as a person plays them, not as the solver does: starting after standing a while, stopping
// mid-course and going on, riding again after Retry and after a revive paid with coins, falling
// into a pit, riding through a sound zone. Every one that should finish does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/GameConfiguration.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "ride/bike/BikeController.h"
#include "ride/controls/ControlTimeline.h"
#include "ride/session/GameManager.h"
#include "ride/props/LevelContent.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/Autopilot.h"
#include "tools/levels/LevelRide.h"

namespace played_rides_test {

constexpr int kFps = 60;

ControlTimeline Solution(int level) {
    const std::string file = KS_SOURCE_DIR "/assets/solutions/Level" + std::to_string(level) + ".json";
    std::string error;
    auto json = ControlTimeline::ReadJson(file, error);
    EXPECT_TRUE(json) << error;
    auto timeline = json ? ControlTimeline::FromJson(*json, file, error) : std::nullopt;
    EXPECT_TRUE(timeline) << error;
    return timeline ? *timeline : ControlTimeline{};
}

class PlayedRides : public testing::Test {
protected:
    PlayedRides() : h(data.path(), KS_SOURCE_DIR "/assets") { GameManager::ResetStatics(); }
    ~PlayedRides() override { GameManager::ResetStatics(); }

    // The autopilot rides on from here until the ride is over or `stop` says so.
    void Autopilot(levels::LevelRide& ride, const std::function<bool()>& stop = [] { return false; }) {
        levels::Autopilot pilot;
        while (!ride.over() && !stop()) {
            bool jump = false;
            const HeldControls held = pilot.Decide(levels::Autopilot::Read(*ride.bike()), &jump);
            ride.Hold(held, jump);
            ride.Frame();
        }
    }
    void Stand(levels::LevelRide& ride, float seconds, const HeldControls& held = {}) {
        for (int i = 0; i < static_cast<int>(seconds * kFps) && !ride.over(); ++i) {
            ride.Hold(held);
            ride.Frame();
        }
    }
    static float Speed(levels::LevelRide& ride) { return ride.bike()->m_body->velocity().magnitude(); }

    testsupport::TempFolder data;
    ridetest::RideHarness h;
};

// The committed solution, its first control held back by a wait: the bike stands at the spawn
// point until then, as long as a player may look at it.
TEST_F(PlayedRides, SolutionsStartedAfterStandingFinish) {
    for (int level : {1, 2, 5, 10, 25, 40}) {
        const ControlTimeline solution = Solution(level);
        for (float wait : {1.0f, 3.0f, 10.0f}) {
            // A fresh game each time: the script counts the engine's frames from its start.
            testsupport::TempFolder folder;
            GameManager::ResetStatics();
            ridetest::RideHarness game(folder.path(), KS_SOURCE_DIR "/assets");
            levels::LevelRide ride(game.engine());
            ride.SetTimeLimit(wait + 120);
            const auto shift = static_cast<std::uint64_t>(std::lround(wait * kFps));
            ride.Begin(level, 0, solution.ToInputScript(ControlTimeline::kDirectRideFirstFrame + shift));
            ASSERT_TRUE(ride.WaitForSession()) << ride.Report().error;
            ride.RideOut();
            EXPECT_EQ(ride.outcome(), levels::Outcome::Finished)
                << "Level" << level << " after " << wait << " s: " << ride.Report().ToJson();
        }
    }
}

// Other bikes, steered by the autopilot after the same waits.
TEST_F(PlayedRides, EveryBikeSetsOffAfterStanding) {
    for (int bike : {1, 4, 7}) {
        levels::LevelRide ride(h.engine());
        ride.Begin(1, bike);
        ASSERT_TRUE(ride.WaitForSession()) << ride.Report().error;
        Stand(ride, 3);
        const float startX = ride.x();
        Autopilot(ride);
        EXPECT_EQ(ride.outcome(), levels::Outcome::Finished) << "bike " << bike << ": " << ride.Report().ToJson();
        EXPECT_GT(ride.x(), startX + 50) << "bike " << bike;
    }
}

// Mid-course, past the first checkpoint, the rider brakes to a stop, stands with the brake
// held, lets go and rides on.
TEST_F(PlayedRides, StopAndGoMidCourseFinishes) {
    for (int level : {5, 10, 25}) {
        GameManager::ResetStatics();
        levels::LevelRide ride(h.engine());
        ride.Begin(level, 0);
        ASSERT_TRUE(ride.WaitForSession()) << ride.Report().error;
        Autopilot(ride, [] { return GameManager::lastPointPosition.x != 0; });
        HeldControls brake;
        brake.brake = true;
        for (int i = 0; i < 10 * kFps && !ride.over() && Speed(ride) > 0.05f; ++i) Stand(ride, 1.0f / kFps, brake);
        ASSERT_LT(Speed(ride), 0.05f) << "Level" << level << " never stopped";
        Stand(ride, 3, brake);
        Stand(ride, 2);
        const float stoppedAt = ride.x();
        Autopilot(ride);
        EXPECT_EQ(ride.outcome(), levels::Outcome::Finished) << "Level" << level << ": " << ride.Report().ToJson();
        EXPECT_GT(ride.reachedX(), stoppedAt + 10) << "Level" << level;
    }
}

// Retry from the pause panel reloads the level; the rider waits, then rides it to the finish.
TEST_F(PlayedRides, ARideAfterRetryFinishes) {
    levels::LevelRide ride(h.engine());
    ride.Begin(5, 0);
    ASSERT_TRUE(ride.WaitForSession()) << ride.Report().error;
    Autopilot(ride, [&] { return ride.frame() > 4 * kFps; });
    ride.session()->Buttonsargs("Retry");
    ASSERT_TRUE(ride.Rejoin()) << ride.Report().error;
    Stand(ride, 2);
    Autopilot(ride);
    EXPECT_EQ(ride.outcome(), levels::Outcome::Finished) << ride.Report().ToJson();
}

// Past the first checkpoint the rider loops the bike over and crashes, pays the revive with
// coins on the failed panel, stands at the checkpoint and rides on to the finish.
TEST_F(PlayedRides, ARideAfterARevivePaidWithCoinsFinishes) {
    levels::LevelRide ride(h.engine());
    ride.Begin(5, 0);
    ASSERT_TRUE(ride.WaitForSession()) << ride.Report().error;
    Autopilot(ride, [] { return GameManager::lastPointPosition.x != 0; });
    ASSERT_GT(GameManager::lastPointPosition.x, 0) << "no checkpoint reached";
    Stand(ride, 1);
    HeldControls loop;
    loop.throttle = loop.nitro = loop.leanBack = true;
    Stand(ride, 8, loop);
    ASSERT_TRUE(BikeController::crashed) << ride.Report().ToJson();
    const float checkpointX = GameManager::lastPointPosition.x;  // the last one passed
    // The failed panel comes 4 s after the crash.
    for (int i = 0; i < 6 * kFps; ++i) h.engine().Tick(levels::LevelRide::kFrame);
    GameConfiguration::SetSaveCoin(ride.session()->CoinsToRevive + 100);
    ride.session()->Buttonsargs("usecoins");
    ASSERT_TRUE(ride.Rejoin()) << ride.Report().error;
    EXPECT_NEAR(ride.x(), checkpointX, 1.0f) << "revived at the checkpoint";
    Stand(ride, 2);
    Autopilot(ride);
    EXPECT_EQ(ride.outcome(), levels::Outcome::Finished) << ride.Report().ToJson();
}

// Level 13 at full throttle from the start: the bike misses a jump, falls into the pit, and the
// ride is a crash with its failed panel instead of a fall for ever.
TEST_F(PlayedRides, AFallIntoAPitEndsTheRide) {
    levels::LevelRide ride(h.engine());
    ride.Begin(13, 0);
    ASSERT_TRUE(ride.WaitForSession()) << ride.Report().error;
    HeldControls throttle;
    throttle.throttle = true;
    Stand(ride, 0.5f);
    Stand(ride, 12, throttle);
    ASSERT_TRUE(ride.over());
    EXPECT_EQ(ride.outcome(), levels::Outcome::Fell) << ride.Report().ToJson();
    for (int i = 0; i < kFps && !BikeController::crashed; ++i) h.engine().Tick(levels::LevelRide::kFrame);
    EXPECT_TRUE(BikeController::crashed) << "the game itself calls it a crash";
    for (int i = 0; i < 5 * kFps; ++i) h.engine().Tick(levels::LevelRide::kFrame);
    ASSERT_NE(ride.session()->LevelFailedPanel.get(), nullptr);
    EXPECT_TRUE(ride.session()->LevelFailedPanel->activeSelf());
}

// Level 21's sound zone sounds as the bike rides into it on the level's solution.
TEST_F(PlayedRides, TheSoundZoneSoundsAsTheBikeRidesIn) {
    levels::LevelRide ride(h.engine());  // the first ride of this game: its script counts from here
    ride.Begin(21, 0, Solution(21).ToInputScript(ControlTimeline::kDirectRideFirstFrame));
    ASSERT_TRUE(ride.WaitForSession()) << ride.Report().error;
    engine::AudioSource* sound = nullptr;
    for (engine::Transform* t : ride.session()->levels->transform()->Find(level::kProps)->children())
        if (t->gameObject()->CompareTag(level::kTagSoundActivate)) sound = t->gameObject()->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    bool sounded = false;
    while (!ride.over()) {
        ride.Frame();
        sounded = sounded || sound->isPlaying();
    }
    EXPECT_EQ(ride.outcome(), levels::Outcome::Finished);
    EXPECT_TRUE(sounded);
}

}  // namespace played_rides_test

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Slider.h"
#include "ride/BikeController.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"

namespace sessionride {

// The game scene with the real level and bike templates.
TEST(SessionRideTest, RealLevelsAndBikesBuildTheRide) {
    testsupport::TempFolder data;
    GameManager::ResetStatics();
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    for (int level : {1, 10, 40}) {
        engine::LogCapture log;
        GameManager* gm = h.StartRide(level, level % 8);
        ASSERT_NE(gm, nullptr) << level;
        ASSERT_TRUE(gm->playerBike) << level;
        EXPECT_NE(gm->playerBike->GetComponent<BikeController>(), nullptr);
        ASSERT_TRUE(gm->complete) << level;
        // The level's own spawn point replaced the scene's.
        EXPECT_NE(gm->playerbikepos->name, "Spawn Point") << level;
        const engine::Vector3 spawn = gm->playerbikepos->transform()->position();
        EXPECT_NEAR(gm->playerBike->transform()->position().x, spawn.x, 0.1f) << level;
        EXPECT_NEAR(gm->playerDirection->maxValue(), (gm->complete->transform()->position() - spawn).magnitude(), 1e-3f);
        EXPECT_FALSE(BikeController::crashed) << level;
        h.Frames(60);
        EXPECT_FALSE(BikeController::crashed) << "level " << level << " crashed while standing";
        // Only the ads manager is missing.
        for (const auto& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error) {
                EXPECT_NE(line.text.find("[AdsManager]"), std::string::npos) << line.text;
            }
        }
    }
}

}  // namespace sessionride

namespace sessionride {

// The same level, bike and input give the same ride, also after a reload.
TEST(SessionRideTest, SameInputsGiveTheSameRide) {
    auto ride = [](bool reloadFirst) {
        testsupport::TempFolder data;
        GameManager::ResetStatics();
        ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
        GameManager* gm = h.StartRide(10, 0);
        if (reloadFirst) {
            // Six frames later (0.1 s: five whole physics steps), so the steps fall on the
            // same frames of the ride as in a fresh start.
            h.Frames(4);
            gm->Buttonsargs("Retry");
            gm = h.AfterReload();
        }
        // Frames counted from the session's start.
        const auto at = [](int frame) { return static_cast<int>(engine::Time::frameCount()) + frame; };
        engine::Json events = engine::Json::array(
            {{{"frame", at(1)}, {"key", "space"}, {"down", true}},
             {{"frame", at(200)}, {"key", "a"}, {"down", true}},
             {{"frame", at(230)}, {"key", "a"}, {"down", false}}});
        auto script = engine::InputScript::FromJson(engine::Json{{"events", events}}, "ride");
        h.Drive(std::move(*script));
        h.Frames(400);
        return gm->playerBike->transform()->position();
    };
    const engine::Vector3 first = ride(false);
    const engine::Vector3 again = ride(false);
    const engine::Vector3 reloaded = ride(true);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, reloaded);
}

}  // namespace sessionride

#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "ride/BikeAudio.h"

namespace sessionride {

// The bike templates carry their engine sound: the synthesiser follows the throttle, nitro
// takes over from it, and the end of the ride feeds it 0.
TEST(SessionRideTest, EveryBikeSoundsItsEngineByTheThrottle) {
    testsupport::TempFolder data;
    GameManager::ResetStatics();
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    float lastTop = 0;
    for (int bike = 0; bike < 8; ++bike) {
        GameManager* gm = h.StartRide(1, bike);
        ASSERT_NE(gm, nullptr);
        auto* audio = gm->playerBike->GetComponentInChildren<BikeAudio>();
        ASSERT_NE(audio, nullptr) << bike;
        engine::EngineSound* synth = audio->soundEngineRealistic.get();
        ASSERT_NE(synth, nullptr) << bike;
        EXPECT_EQ(audio->linkToBike.get(), gm->playerBike->GetComponent<BikeController>()) << bike;
        EXPECT_TRUE(synth->enabled());
        EXPECT_GT(synth->topSpeed(), lastTop) << "later bikes rev higher";
        lastTop = synth->topSpeed();
        ASSERT_TRUE(audio->engineStartSound && audio->nitroSound) << bike;
        EXPECT_TRUE(audio->engineStartSound->isPlaying()) << "the start-up sound plays once";

        h.Frames(30);
        const float idle = synth->engineCurrentRPM;
        EXPECT_LE(idle, audio->idle + audio->acceleration / 60 + 1) << "it hovers at idle";
        gm->isThrottledefine(true);
        h.Frames(90);
        const float revving = synth->engineCurrentRPM;
        EXPECT_GT(revving, idle + 1000) << bike;
        EXPECT_LE(revving, 0.85f * synth->topSpeed() + audio->acceleration / 60) << bike;
        EXPECT_GT(synth->firingFrequency(), 0.0f);
        gm->isNitrodefine(true);
        h.Frames(2);
        EXPECT_FALSE(synth->enabled()) << "the nitro sound takes over";
        EXPECT_TRUE(audio->nitroSound->isPlaying());
        gm->isNitrodefine(false);
        gm->isThrottledefine(false);
        h.Frames(60);
        EXPECT_TRUE(synth->enabled());
        EXPECT_LT(synth->engineCurrentRPM, revving) << bike;
        gm->isCompleted = true;
        h.Frames(1);
        EXPECT_EQ(synth->engineCurrentRPM, 0.0f) << bike;
        gm->Buttonsargs("Retry");
        h.AfterReload();
    }
}

}  // namespace sessionride

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Slider.h"
#include "ride/bike/BikeController.h"
#include "ride/hud/HudView.h"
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
        EXPECT_NEAR(gm->HUDPanel->GetComponent<HudView>()->playerDirection->maxValue(), (gm->complete->transform()->position() - spawn).magnitude(), 1e-3f);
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

namespace sessionride {

// Every frame's pose of the bike, as bits, through a scripted ride of `frames` frames that
// starts with the session now running.
std::vector<std::uint32_t> Track(ridetest::RideHarness& h, int frames) {
    const auto at = [](int frame) { return static_cast<int>(engine::Time::frameCount()) + frame; };
    engine::Json events = engine::Json::array({{{"frame", at(1)}, {"key", "space"}, {"down", true}},
                                               {{"frame", at(150)}, {"key", "d"}, {"down", true}},
                                               {{"frame", at(175)}, {"key", "d"}, {"down", false}},
                                               {{"frame", at(260)}, {"key", "s"}, {"down", true}}});
    h.Drive(std::move(*engine::InputScript::FromJson(engine::Json{{"events", events}}, "track")));
    std::vector<std::uint32_t> bits;
    for (int i = 0; i < frames; ++i) {
        h.Frames(1);
        const engine::Transform* t = GameManager::instance->playerBike->transform();
        for (float v : {t->position().x, t->position().y, t->rotation().x, t->rotation().w})
            bits.push_back(std::bit_cast<std::uint32_t>(v));
    }
    // Let go of the keys, as a player would before the next ride.
    engine::Json up = engine::Json::array({{{"frame", at(1)}, {"key", "space"}, {"down", false}},
                                           {{"frame", at(1)}, {"key", "s"}, {"down", false}}});
    h.Drive(std::move(*engine::InputScript::FromJson(engine::Json{{"events", up}}, "release")));
    h.Frames(1);
    return bits;
}

// A ride is bit for bit the same whether it is the first of the process or comes after rides
// of other levels, crashes and reloads at any frame (the fixed steps, the physics world's
// pairs and the shown poses carry nothing over).
TEST(SessionRideTest, ARideIsTheSameAfterOtherRidesAndReloads) {
    testsupport::TempFolder data;
    std::vector<std::uint32_t> fresh;
    {
        GameManager::ResetStatics();
        ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
        ASSERT_NE(h.StartRide(9, 0), nullptr);
        fresh = Track(h, 320);
    }
    GameManager::ResetStatics();
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    ASSERT_NE(h.StartRide(25, 2), nullptr);
    Track(h, 137);
    h.session()->Buttonsargs("Retry");
    h.AfterReload();
    h.Frames(7);
    GameManager::ResetStatics();
    ASSERT_NE(h.StartRide(9, 0), nullptr);
    EXPECT_TRUE(Track(h, 320) == fresh) << "the second ride of level 9 in this engine differs";
    GameManager::ResetStatics();
    ASSERT_NE(h.StartRide(9, 0), nullptr);
    EXPECT_TRUE(Track(h, 320) == fresh) << "the third ride of level 9 in this engine differs";
}

}  // namespace sessionride

#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "ride/bike/BikeAudio.h"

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

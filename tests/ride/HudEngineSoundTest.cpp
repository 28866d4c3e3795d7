/*
 * Checks how BikeAudio turns the held controls, the bike's engine speed and the ride's end into
 * sound. The fixture starts a ride for its control record and manager, then builds a separate
 * sound object whose BikeAudio reads a stand-alone BikeController. Each test writes an input, runs
 * frames so that BikeAudio can react, and reads the audio sources or the synth.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "ride/bike/BikeAudio.h"
#include "ride/bike/BikeController.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {

class HudEngineSoundTest : public SessionTest {
protected:
    HudEngineSoundTest() {
        gm = Start(1);
        // The controller's values only: it never runs.
        engine::GameObject* values = engine::GameObject::Create("Bike Values");
        // Switched off before the controller is added, so that there is no moment at which it is
        // active and could overwrite the values the tests set.
        values->SetActive(false);
        bike = values->AddComponent<BikeController>();
        bike->MaxEngineRPM = 8000;
        engine::GameObject* sound = engine::GameObject::Create("Bike Sound");
        engineSource = sound->AddComponent<engine::AudioSource>();
        engineSource->playOnAwake = false;
        synth = sound->AddComponent<engine::EngineSound>();
        engine::GameObject* nitroObject = engine::GameObject::Create("Nitro", sound->transform());
        nitro = nitroObject->AddComponent<engine::AudioSource>();
        nitro->playOnAwake = false;
        nitro->clip = engine::AudioClip::Load("nitro");
        audio = sound->AddComponent<BikeAudio>();
        audio->linkToBike = bike;
        audio->soundEngineRealistic = synth;
        audio->nitroSound = nitro;
        // One frame with everything linked, so that the tests begin after BikeAudio's first
        // update.
        Frames(1);
    }
    GameManager* gm = nullptr;
    BikeController* bike = nullptr;
    engine::AudioSource* engineSource = nullptr;
    engine::AudioSource* nitro = nullptr;
    engine::EngineSound* synth = nullptr;
    BikeAudio* audio = nullptr;
};

TEST_F(HudEngineSoundTest, NitroPlaysItsShortIntroOnceThenLoopsTheFullClip) {
    ASSERT_TRUE(nitro->clip);
    Held().nitro = true;
    Frames(1);
    ASSERT_TRUE(nitro->isPlaying());
    EXPECT_EQ(nitro->clip->name(), "nitro-sub");
    EXPECT_NEAR(nitro->clip->length(), 1.5f, 0.01f);
    EXPECT_FALSE(nitro->loop);
    EXPECT_FALSE(synth->enabled());
    // At 60 frames a second this is about 1.67 s, just past the intro's 1.5 s, so the change to
    // the full clip has been made. stepTime is 2 from then on and returns to 0 when the nitro is
    // let go.
    Frames(100);  // the intro ends after 1.5 s
    EXPECT_EQ(nitro->clip->name(), "nitro");
    EXPECT_TRUE(nitro->loop);
    EXPECT_EQ(audio->stepTime, 2);
    Frames(300);  // still looping the full clip
    EXPECT_EQ(nitro->clip->name(), "nitro");
    EXPECT_TRUE(nitro->isPlaying());
    Held().nitro = false;
    Frames(1);
    EXPECT_FALSE(nitro->isPlaying());
    EXPECT_EQ(audio->stepTime, 0);
    EXPECT_TRUE(synth->enabled());
}

TEST_F(HudEngineSoundTest, EngineSourceFollowsTheEngineSpeedAndAWreckIsSilent) {
    // Half of the fixture's MaxEngineRPM of 8000, for which a pitch of 1.5 and a volume of 0.5 are
    // expected.
    bike->EngineRPM = 4000;
    Frames(1);
    EXPECT_FLOAT_EQ(engineSource->pitch, 1.5f);
    EXPECT_FLOAT_EQ(engineSource->volume, 0.5f);
    BikeController::crashed = true;
    bike->EngineRPM = 0;
    Frames(1);
    EXPECT_EQ(engineSource->volume, 0.0f);
    // The flag is static and outlives the fixture, so it is put back for the tests that follow.
    BikeController::crashed = false;
}

TEST_F(HudEngineSoundTest, ThrottleRaisesTheFedSpeedAndTheEndFeedsZero) {
    Held().throttle = true;
    Frames(60);
    const float revved = synth->engineCurrentRPM;
    EXPECT_GT(revved, 1000.0f);
    // The fed speed may pass 85% of the synth's top speed by no more than 50, which is 3000 / 60.
    EXPECT_LE(revved, 0.85f * synth->topSpeed() + 3000.0f / 60.0f);
    // The throttle is still held here, so the zero one frame later comes from the ride's end, and
    // at once rather than by slowing down.
    gm->isCompleted = true;
    Frames(1);
    EXPECT_EQ(synth->engineCurrentRPM, 0.0f);
}

}  // namespace sessiontest

/*
 * Plays short synthetic clips and measures the mixed samples, so playback is judged by numbers:
 * RMS for loudness, counted crossings for pitch, and source time for progress. The fixture runs
 * the audio system in manual mode, where a test pulls sound with Mix and thereby moves playback
 * on; frames are ticked only where a component has to pass on new state. The silent-device tests
 * instead let engine frames advance the sources. Listener pause and volume are static and shared
 * by all tests, so they are put back to known values. The remaining tests cover WAV reading, clip
 * bounds, generated sounds and building sources from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"

namespace audio_test {

using namespace engine;

// Used both for the test clips and to turn seconds into frames, so Mix(0.5f) asks for 22050
// frames.
constexpr int kRate = 44100;

// Builds a mono sine. At 441 Hz one period is exactly 100 samples, which keeps the expected counts
// and levels easy to work out.
AudioClipPtr Sine(float hz, float seconds, float amplitude) {
    int n = static_cast<int>(seconds * kRate);
    AudioClipPtr clip = AudioClip::Create("sine", n, 1, kRate);
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) s[static_cast<std::size_t>(i)] = amplitude * std::sin(6.2831853f * hz * i / kRate);
    clip->SetData(s, 0);
    return clip;
}

// Upward crossings of the left channel, with hysteresis so that noise does not count.
int Crossings(const std::vector<float>& stereo, float threshold) {
    int count = 0;
    bool low = false;
    // Samples are interleaved left, right, so a step of two stays on the left channel.
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        if (stereo[i] < -threshold) low = true;
        // A rise counts only after a dip below the negative threshold. A sine that starts at zero
        // therefore does not have its first rise counted.
        if (low && stereo[i] > threshold) {
            ++count;
            low = false;
        }
    }
    return count;
}

// Takes both channels together and sums in double, so that many small squares are not lost to
// rounding. An empty buffer gives 0 instead of a division by zero.
float Rms(const std::vector<float>& stereo) {
    double sum = 0;
    for (float v : stereo) sum += static_cast<double>(v) * v;
    return stereo.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(stereo.size())));
}

class AudioTest : public ::testing::Test {
protected:
    // Resets the listener before the system is added, since a previous test may have left it
    // paused or turned down.
    AudioTest() {
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
        audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Manual));
    }
    // Restores the listener for tests that do not use this fixture; the engine member is still
    // alive while this body runs.
    ~AudioTest() override {
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
    }
    // The buffer holds two floats per frame, while the mixer is told the number of frames, hence
    // the halving.
    std::vector<float> Mix(float seconds) {
        std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2);
        audio->Mix(out.data(), static_cast<int>(out.size() / 2));
        return out;
    }
    // Switches off automatic play so that the test alone decides when the sound starts.
    AudioSource* Source(AudioClipPtr clip) {
        auto* src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        src->playOnAwake = false;
        src->clip = std::move(clip);
        return src;
    }
    Engine engine;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, LoudnessFollowsSourceAndMasterVolume) {
    struct Case {
        float volume, master;
        bool mute;
        float expectedRms;
    };
    // The RMS of a sine is its amplitude divided by the square root of two, here about 0.354.
    const float full = 0.5f / std::sqrt(2.0f);
    // Source and master volume multiply: 0.5 and 0.5 leave a quarter, about 0.088. Mute or a zero
    // master gives silence.
    const Case cases[] = {
        {1, 1, false, full}, {0.5f, 1, false, full / 2}, {1, 0.5f, false, full / 2},
        {0.5f, 0.5f, false, full / 4}, {1, 1, true, 0}, {1, 0, false, 0},
    };
    for (const Case& c : cases) {
        AudioListener::SetVolume(c.master);
        AudioSource* src = Source(Sine(441, 1, 0.5f));
        src->volume = c.volume;
        src->mute = c.mute;
        src->Play();
        EXPECT_NEAR(Rms(Mix(0.5f)), c.expectedRms, 0.01f) << c.volume << " " << c.master;
        // Half of the one-second clip is still left; unless stopped, it would add to the next
        // case's level.
        src->Stop();
    }
}

TEST_F(AudioTest, ListenerPauseSilencesAndHoldsEveryPosition) {
    AudioSource* src = Source(Sine(441, 2, 0.5f));
    AudioSource* ui = Source(Sine(441, 2, 0.5f));
    ui->ignoreListenerPause = true;
    src->Play();
    Mix(0.5f);
    AudioListener::SetPause(true);
    std::vector<float> paused = Mix(0.5f);
    EXPECT_NEAR(Rms(paused), 0, 1e-6);
    EXPECT_NEAR(src->time(), 0.5f, 0.01f);
    // A listener pause leaves the source reported as playing, unlike Pause on the source itself.
    EXPECT_TRUE(src->isPlaying());
    ui->Play();  // a sound marked to ignore the pause still plays
    EXPECT_GT(Rms(Mix(0.1f)), 0.1f);
    ui->Stop();
    AudioListener::SetPause(false);
    EXPECT_GT(Rms(Mix(0.25f)), 0.3f);
    // 0.5 s before the pause plus 0.25 s after it; the 0.6 s mixed while paused count for nothing.
    EXPECT_NEAR(src->time(), 0.75f, 0.01f);
}

TEST_F(AudioTest, DoublePitchHalvesThePeriodAndTheLength) {
    AudioSource* src = Source(Sine(441, 1, 0.5f));
    src->Play();
    int normal = Crossings(Mix(0.25f), 0.05f);
    src->Stop();
    src->pitch = 2;
    src->Play();
    int doubled = Crossings(Mix(0.25f), 0.05f);
    // A quarter second at 441 Hz holds 110.25 periods; at double pitch it holds 220.5. The
    // tolerance covers the partial periods at the edges.
    EXPECT_NEAR(normal, 110, 2);
    EXPECT_NEAR(doubled, 2 * normal, 2);
    Mix(0.26f);  // 0.51 s of mixing plays the whole second-long clip
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, LoopWrapsAndOneShotsEnd) {
    AudioSource* src = Source(Sine(441, 0.25f, 0.5f));
    src->loop = true;
    src->Play();
    std::vector<float> out = Mix(0.6f);
    EXPECT_TRUE(src->isPlaying());
    // 0.6 s of a 0.25 s loop is two full rounds and 0.1 s of the third.
    EXPECT_NEAR(src->time(), 0.1f, 0.002f);
    // The last 2000 floats are 1000 frames, ten full periods, so the level is not skewed by a cut
    // wave.
    EXPECT_GT(Rms(std::vector<float>(out.end() - 2000, out.end())), 0.3f);  // still sounding

    // The looping voice must go first, or it would add to the measured level and keep the source
    // playing.
    src->Stop();
    src->loop = false;
    AudioClipPtr blip = Sine(441, 0.1f, 0.3f);
    src->PlayOneShot(blip);
    src->PlayOneShot(blip, 0.5f);  // overlapping: the two add up
    EXPECT_TRUE(src->isPlaying());
    // Both one-shots start in the same mix and so are in phase: peaks of 0.3 and 0.15 add to 0.45.
    EXPECT_NEAR(Rms(Mix(0.05f)), 0.45f / std::sqrt(2.0f), 0.01f);
    // Brings the total to 0.11 s, just past the 0.1 s clip, so both voices have ended.
    Mix(0.06f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(audio->mixer().PlayingCount(), 0);
}

TEST_F(AudioTest, PauseAndStopOfOneSource) {
    AudioSource* src = Source(Sine(441, 1, 0.5f));
    src->Play();
    Mix(0.2f);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_NEAR(Rms(Mix(0.2f)), 0, 1e-6);
    src->UnPause();
    Mix(0.1f);
    // 0.2 s before the pause and 0.1 s after it; the paused mix does not move the position.
    EXPECT_NEAR(src->time(), 0.3f, 0.01f);
    // From 0.9 s, another 0.11 s runs past the end of the one-second clip.
    src->SetTime(0.9f);
    Mix(0.11f);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    src->gameObject()->SetActive(false);  // a disabled source stops
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, SpatialSourcesFadeWithDistanceAndPanToTheirSide) {
    // The listener stays where it was created, and the source's distance and side are judged from
    // it.
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    AudioSource* src = Source(Sine(441, 2, 0.5f));
    src->spatialBlend = 1;
    src->minDistance = 1;
    src->maxDistance = 11;
    src->transform()->SetPosition({6, 0, 0});  // half way out, on the right
    src->Play();
    std::vector<float> out = Mix(0.2f);
    float left = 0, right = 0;
    // Peaks are taken per channel because an RMS over both would hide which side is sounding.
    for (std::size_t i = 0; i < out.size(); i += 2) {
        left = std::max(left, std::fabs(out[i]));
        right = std::max(right, std::fabs(out[i + 1]));
    }
    // Distance 6 lies midway between 1 and 11, so half of the 0.5 amplitude remains, all of it on
    // the right.
    EXPECT_NEAR(right, 0.25f, 0.01f);
    EXPECT_NEAR(left, 0, 0.01f);
    src->transform()->SetPosition({0, 0, 20});  // beyond the range
    // Runs a frame after the move so that the playing source's new position can reach the mixer.
    engine.Tick(1.0 / 60);
    EXPECT_NEAR(Rms(Mix(0.1f)), 0, 1e-6);
}

TEST(AudioSilentDevice, SourcesKeepTheirTimeInRealTime) {
    Engine e;
    AudioListener::SetPause(false);
    e.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Silent));
    auto* src = GameObject::Create("Music")->AddComponent<AudioSource>();
    src->clip = Sine(441, 1, 0.5f);
    src->playOnAwake = false;
    src->Play();
    Time::SetTimeScale(0);  // the game is paused for an ad: audio time still runs
    // 30 frames of 1/60 s make 0.5 s; no test code calls Mix here.
    e.RunFrames(30, 1.0 / 60);
    EXPECT_NEAR(src->time(), 0.5f, 0.01f);
    AudioListener::SetPause(true);
    e.RunFrames(30, 1.0 / 60);
    EXPECT_NEAR(src->time(), 0.5f, 0.01f);
    AudioListener::SetPause(false);
    // 40 frames are about 0.67 s, more than the 0.5 s left in the clip.
    e.RunFrames(40, 1.0 / 60);
    EXPECT_FALSE(src->isPlaying());
}


TEST(AudioSilentDevice, APlayingSourceKeepsItsClipUntilPlayedAgain) {
    Engine e;
    AudioListener::SetPause(false);
    e.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Silent));
    auto* src = GameObject::Create("Music")->AddComponent<AudioSource>();
    AudioClipPtr first = Sine(441, 0.5f, 0.5f), second = Sine(882, 2, 0.5f);
    src->playOnAwake = false;
    src->clip = first;
    src->Play();
    src->clip = second;  // the voice goes on with what it started with
    // Three frames are only 0.05 s, so the first clip cannot have ended by itself.
    e.RunFrames(3, 1.0 / 60);
    EXPECT_EQ(src->playingClip(), first);
    src->Play();
    EXPECT_EQ(src->playingClip(), second);
    src->Stop();
    EXPECT_EQ(src->playingClip(), nullptr);
    src->clip = first;
    src->Play();
    e.RunFrames(40, 1.0 / 60);  // the half-second clip is over
    EXPECT_EQ(src->playingClip(), nullptr);
}
TEST(AudioDevice, OpensTheDummyDriverOrFallsBackToSilence) {
    // Must be set before the system is created, because SDL reads the driver name when it starts
    // audio. The dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine e;
    auto* audio = e.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Device));
    // Either outcome is accepted, but the reported output and the device state must agree.
    EXPECT_TRUE(audio->output() == AudioOutput::Device ? audio->deviceOpen() : !audio->deviceOpen());
}

// Builds a 16-bit PCM WAV in memory: a 44-byte header and then the samples. Values are copied in
// the host's byte order, so a little-endian host is assumed, as the format requires.
std::vector<std::byte> Wav16(const std::vector<short>& samples, int rate, int channels) {
    std::vector<std::byte> out;
    auto put = [&](const void* p, std::size_t n) {
        auto* b = static_cast<const std::byte*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    put("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + dataBytes);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 22050 Hz stereo gives 88200 and 4.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    put("data", 4);
    u32(dataBytes);
    put(samples.data(), dataBytes);
    return out;
}

TEST(AudioClipFiles, WavIsReadAsFloatAndBadBytesAreRefused) {
    // Six shorts over two channels are three frames. 16384 is half of 32768 and reads as 0.5,
    // while 32767 falls just short of 1, hence the tolerance.
    std::vector<std::byte> wav = Wav16({0, 16384, -16384, 32767, 1000, -1000}, 22050, 2);
    AudioClipPtr clip = AudioClip::LoadWavMemory(wav, "test");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 3);
    std::vector<float> data(6);
    ASSERT_TRUE(clip->GetData(data, 0));
    EXPECT_NEAR(data[1], 0.5f, 1e-3);
    EXPECT_NEAR(data[2], -0.5f, 1e-3);
    EXPECT_NEAR(data[3], 1.0f, 1e-3);

    LogCapture log;
    const char junk[] = "not a wave file at all";
    EXPECT_FALSE(AudioClip::LoadWavMemory(std::as_bytes(std::span(junk)), "junk"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "junk"));
}

TEST(AudioClipFiles, ClipDataBoundsAreChecked) {
    AudioClipPtr clip = AudioClip::Create("c", 4, 1, 8000);
    std::vector<float> two = {0.1f, 0.2f};
    // Two samples at offset 2 exactly fill a four-sample clip; at offset 3 the second would fall
    // outside, and the whole write is refused.
    EXPECT_TRUE(clip->SetData(two, 2));
    EXPECT_FALSE(clip->SetData(two, 3));
    EXPECT_FALSE(clip->GetData(two, -1));
    LogCapture log;
    EXPECT_FALSE(AudioClip::Create("bad", 10, 3, 44100));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad"));
}

TEST(AudioProcedural, EveryNamedSoundIsMadeAndAudible) {
    for (std::string_view name : ProceduralClips::Names()) {
        AudioClipPtr clip = ProceduralClips::Make(name);
        ASSERT_TRUE(clip) << name;
        float peak = 0;
        for (float v : clip->data()) peak = std::max(peak, std::fabs(v));
        // The lower bound rules out a silent clip, the upper one samples beyond full scale.
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_EQ(clip->name(), name);
        if (name.starts_with("music")) {
            EXPECT_GT(clip->length(), 4.0f) << name;
        }
    }
    EXPECT_GT(ProceduralClips::Make("nitro")->length(), 2.0f);  // the intro is 2 s shorter
    EXPECT_FALSE(ProceduralClips::Make("kazoo"));
    // Loading one name twice must give the same clip object, not an equal copy.
    EXPECT_EQ(AudioClip::Load("coin"), AudioClip::Load("coin"));
    LogCapture log;
    // Both Make and Load return null for an unknown name; the log is checked for Load.
    EXPECT_FALSE(AudioClip::Load("kazoo"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kazoo"));
}

TEST(AudioScene, SourceFromADescriptionGetsItsClipByName) {
    Engine e;
    e.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Manual));
    // The component types must be registered before the builder meets their names in the JSON.
    RegisterAudioComponents();
    Json d = Json::parse(R"({"name": "Bike", "components": [
        {"type": "AudioSource", "clip": "coin", "loop": true, "playOnAwake": false, "volume": 0.25},
        {"type": "EngineSound", "maxRPMLimit": 12000}]})");
    GameObject* go = ObjectBuilder::Build(d, "test", nullptr);
    ASSERT_TRUE(go);
    auto* src = go->GetComponent<AudioSource>();
    ASSERT_TRUE(src && src->clip);
    EXPECT_EQ(src->clip->name(), "coin");
    EXPECT_TRUE(src->loop);
    EXPECT_FLOAT_EQ(src->volume, 0.25f);
    EXPECT_FALSE(src->isPlaying());
    // The description sets maxRPMLimit, and topSpeed() must report that value.
    EXPECT_FLOAT_EQ(go->GetComponent<EngineSound>()->topSpeed(), 12000);
}

TEST_F(AudioTest, EngineToneFollowsTheEngineSpeed) {
    auto* engineSound = GameObject::Create("Bike")->AddComponent<EngineSound>();
    // Returns one second of settled sound, so the number of crossings is directly the frequency in
    // Hz.
    auto measure = [&](float rpm) {
        engineSound->SetEngineSpeed(rpm);
        engine.Tick(1.0 / 60);  // hands the speed to the synthesiser
        Mix(0.5f);              // lets the smoothing settle
        return Mix(1.0f);
    };
    std::vector<float> slow = measure(3000);
    std::vector<float> fast = measure(6000);
    // One cycle per two turns: 3000 rpm is 50 turns a second, so 25 Hz, and 6000 rpm gives 50 Hz.
    const float expectSlow = engineSound->maxRPMLimit > 0 ? 3000.0f / 120 : 0;
    EXPECT_NEAR(Crossings(slow, 0.02f), expectSlow, expectSlow * 0.1f);
    EXPECT_NEAR(Crossings(fast, 0.02f), 2 * expectSlow, expectSlow * 0.2f);
    EXPECT_GT(Rms(fast), Rms(slow) * 1.2f);
    EXPECT_FLOAT_EQ(engineSound->firingFrequency(), 50);

    // Below idle (the ride ended and the bike is fed 0) it keeps idling.
    std::vector<float> idle = measure(0);
    EXPECT_NEAR(Crossings(idle, 0.02f), engineSound->idleRPM / 120, 2);

    engineSound->SetEnabled(false);
    EXPECT_NEAR(Rms(Mix(0.2f)), 0, 1e-6);
    engineSound->SetEnabled(true);
    // After being enabled again, the component gets a frame before its sound is measured.
    engine.Tick(1.0 / 60);
    EXPECT_GT(Rms(Mix(0.2f)), 0.01f);
    AudioListener::SetPause(true);
    EXPECT_NEAR(Rms(Mix(0.2f)), 0, 1e-6);
}

// An engine sound enabled again starts as a new one does, sample for sample.
TEST_F(AudioTest, AnEngineSoundEnabledAgainStartsAfresh) {
    auto* engineSound = GameObject::Create("Bike")->AddComponent<EngineSound>();
    auto start = [&] {
        engineSound->SetEngineSpeed(4000);
        engine.Tick(1.0 / 60);
        return Mix(0.1f);
    };
    const std::vector<float> first = start();
    // Moves the synthesiser well past its starting state, so anything kept across the disable
    // would show.
    Mix(0.3f);
    engineSound->SetEnabled(false);
    // Changes the speed while disabled, so that the restart cannot simply carry on at the earlier
    // speed.
    engineSound->SetEngineSpeed(0);
    engine.Tick(1.0 / 60);
    engineSound->SetEnabled(true);
    // Exact float equality is intended: any leftover phase or smoothing would alter some sample.
    EXPECT_EQ(start(), first);
}

}  // namespace audio_test

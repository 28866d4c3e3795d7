#pragma once
// Mixes playing voices into stereo float frames. The audio device's thread calls Mix;
// the main thread starts, stops and adjusts voices. One mutex guards the voice table:
// main-thread calls hold it for a few field writes, Mix for one buffer. Voices live in a
// fixed table, so mixing never allocates, and a voice keeps its clip until the main thread
// next touches the table (a clip is never freed on the audio thread).
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A sound made while it plays (the engine synthesiser). Render runs on the audio thread.
class AudioGenerator {
public:
    virtual ~AudioGenerator() = default;
    virtual void Render(float* mono, int frames, int sampleRate) = 0;
};

struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: none
    explicit operator bool() const { return generation != 0; }
};

struct VoiceParams {
    float volume = 1;  // (linear gain)
    float pitch = 1;   // playback rate; 2 plays an octave higher in half the time
    float pan = 0;     // -1 left .. 1 right
    bool loop = false;
    bool ignoreListenerPause = false;
};

class Mixer {
public:
    explicit Mixer(int sampleRate = 44100, int maxVoices = 64);

    int sampleRate() const { return sampleRate_; }
    // A null id when the clip is empty or every voice is busy (then a warning).
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params, double startSeconds = 0);
    VoiceId Play(std::shared_ptr<AudioGenerator> generator, const VoiceParams& params);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetParams(VoiceId id, const VoiceParams& params);
    bool IsPlaying(VoiceId id) const;  // started, not ended or stopped (paused counts)
    double Time(VoiceId id) const;     // (s) position in its clip
    // The clip the voice plays; null for a generator or a voice that is over.
    std::shared_ptr<const AudioClip> ClipOf(VoiceId id) const;
    void SetTime(VoiceId id, double seconds);
    int PlayingCount() const;
    // Drops the clips of voices that ended (main thread).
    void ReleaseFinished();

    // Adds `frames` stereo frames into out (zeroed first); out may be null to advance the
    // voices without producing sound (the silent device).
    void Mix(float* out, int frames);

private:
    struct Voice {
        std::uint32_t generation = 0;
        bool playing = false, paused = false;
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<AudioGenerator> generator;
        double position = 0;  // (clip frames)
        VoiceParams params;
    };
    Voice* Get(VoiceId id);
    const Voice* Get(VoiceId id) const;
    VoiceId Claim();
    void MixVoice(Voice& v, float* out, int frames, float master);

    int sampleRate_;
    mutable std::mutex mutex_;
    bool ended_ = false;  // a voice came to its end since ReleaseFinished last looked
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    std::uint32_t lastGeneration_ = 0;
};

}  // namespace engine

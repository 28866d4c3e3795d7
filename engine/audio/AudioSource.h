#pragma once
// Plays a clip on the object: Play, PlayOneShot (overlapping, fire and forget), Stop, Pause.
// Field changes reach the mixer after each LateUpdate. A spatial source (spatialBlend > 0)
// fades with its distance to the listener and pans to its side.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    float volume = 1;          // (linear gain, 0..1)
    float pitch = 1;           // playback rate (2: an octave up, twice as fast)
    bool loop = false;
    bool playOnAwake = true;   // starts when enabled
    bool mute = false;
    bool ignoreListenerPause = false;
    float spatialBlend = 0;    // 0: flat, 1: fully placed in the world
    float minDistance = 1;     // (m) full volume up to here
    float maxDistance = 50;    // (m) silent from here

    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // True while the clip or a one-shot plays (also while the listener pause holds them).
    bool isPlaying() const;
    // The clip Play started and that still plays (null when stopped or over): setting `clip`
    // changes what the next Play starts, not what plays now.
    std::shared_ptr<const AudioClip> playingClip() const;
    // (s) position in the clip.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    template <typename F> static void Reflect(F& f) {
        f("clip", &AudioSource::clip);
        f("volume", &AudioSource::volume);
        f("pitch", &AudioSource::pitch);
        f("loop", &AudioSource::loop);
        f("playOnAwake", &AudioSource::playOnAwake);
        f("mute", &AudioSource::mute);
        f("ignoreListenerPause", &AudioSource::ignoreListenerPause);
        f("spatialBlend", &AudioSource::spatialBlend);
        f("minDistance", &AudioSource::minDistance);
        f("maxDistance", &AudioSource::maxDistance);
    }

private:
    VoiceParams Params(float scale) const;
    Mixer* mixer() const;
    VoiceId voice_;
    std::vector<std::pair<VoiceId, float>> oneShots_;  // with their volume scale
    bool paused_ = false;
};

}  // namespace engine

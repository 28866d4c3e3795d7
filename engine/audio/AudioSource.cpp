/*
 * Plays one main voice plus overlapping one-shots through the mixer of the current audio system.
 * The component's fields become voice parameters when a sound starts and again in each LateUpdate,
 * so changes to volume, pitch or position reach sounds already playing. Without an audio system
 * nothing starts and the queries report silence.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Mixer* AudioSource::mixer() const {
    AudioSystem* s = AudioSystem::Current();
    return s ? &s->mixer() : nullptr;
}

VoiceParams AudioSource::Params(float scale) const {
    VoiceParams p;
    p.volume = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * scale;
    p.pitch = pitch;
    p.loop = loop;
    p.ignoreListenerPause = ignoreListenerPause;
    const AudioListener* listener = AudioListener::current();
    if (spatialBlend > 0 && listener) {
        Transform* ear = listener->transform();
        Vector3 offset = transform()->position() - ear->position();
        float d = offset.magnitude();
        // The floor keeps the division below finite when both distances are equal. With distances
        // 1 and 11 and d = 6, fade is 0.5, and a blend of 0.5 then multiplies the volume by 0.75.
        float range = std::max(1e-3f, maxDistance - minDistance);
        float fade = 1.0f - std::clamp((d - minDistance) / range, 0.0f, 1.0f);
        float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
        p.volume *= 1.0f + (fade - 1.0f) * blend;
        // At the listener's own position there is no direction to normalise, so pan keeps its
        // default.
        if (d > 1e-4f) p.pan = Vector3::Dot(offset / d, ear->right()) * blend;
    }
    return p;
}

void AudioSource::Play() {
    Mixer* m = mixer();
    if (!m) return;
    // Playing again restarts the main voice instead of layering a second one; one-shots sound on.
    m->Stop(voice_);
    voice_ = {};
    paused_ = false;
    if (clip) voice_ = m->Play(clip, Params(1));
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    Mixer* m = mixer();
    if (!m || !oneShot) return;
    std::erase_if(oneShots_, [m](auto& s) { return !m->IsPlaying(s.first); });
    VoiceParams p = Params(volumeScale);
    p.loop = false;
    // The scale is kept beside the id because LateUpdate recomputes the volume from it.
    if (VoiceId id = m->Play(oneShot, p)) oneShots_.push_back({id, volumeScale});
}

void AudioSource::Stop() {
    Mixer* m = mixer();
    if (!m) return;
    m->Stop(voice_);
    voice_ = {};
    for (auto& s : oneShots_) m->Stop(s.first);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (Mixer* m = mixer()) m->SetPaused(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (Mixer* m = mixer()) m->SetPaused(voice_, false);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    Mixer* m = mixer();
    if (!m) return false;
    // A paused main voice does not count, but a one-shot still playing does.
    if (!paused_ && m->IsPlaying(voice_)) return true;
    for (auto& s : oneShots_)
        if (m->IsPlaying(s.first)) return true;
    return false;
}

std::shared_ptr<const AudioClip> AudioSource::playingClip() const {
    Mixer* m = mixer();
    return m ? m->ClipOf(voice_) : nullptr;
}

float AudioSource::time() const {
    Mixer* m = mixer();
    return m ? static_cast<float>(m->Time(voice_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (Mixer* m = mixer()) m->SetTime(voice_, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    Mixer* m = mixer();
    if (!m) return;
    if (voice_) {
        VoiceParams p = Params(1);
        m->SetParams(voice_, p);
    }
    std::erase_if(oneShots_, [m](auto& s) { return !m->IsPlaying(s.first); });
    for (auto& s : oneShots_) {
        VoiceParams p = Params(s.second);
        // Params copies the source's loop flag, which would make a one-shot repeat.
        p.loop = false;
        m->SetParams(s.first, p);
    }
}

}  // namespace engine

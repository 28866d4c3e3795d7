/*
 * Plays clips and generators through a fixed table of voices and sums them into interleaved stereo
 * floats. Play claims a free slot and hands back an id of slot index plus generation; later calls
 * go through Get, which turns a stale id into null, so they do nothing or return a neutral value.
 * Mix walks the table and lets MixVoice advance each voice that isn't held by a pause. A voice
 * that ends there only loses its playing flag; its clip stays until ReleaseFinished, or until
 * Claim reuses the slot. The public calls that touch voices take the mutex themselves, while Get,
 * Claim and MixVoice rely on the caller holding it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace engine {

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate), voices_(static_cast<std::size_t>(std::max(1, maxVoices))), scratch_(1024) {}

Mixer::Voice* Mixer::Get(VoiceId id) {
    // A finished voice still resolves here until its slot is claimed again, so callers check
    // playing where it matters.
    if (!id || id.index >= voices_.size()) return nullptr;
    Voice& v = voices_[id.index];
    return v.generation == id.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::Get(VoiceId id) const { return const_cast<Mixer*>(this)->Get(id); }

VoiceId Mixer::Claim() {
    for (std::uint32_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.playing) continue;
        v = Voice{};
        // The counter is shared by all slots because resetting the Voice wipes the slot's own
        // generation. Zero is skipped on wrap-around, since it marks a null id.
        if (++lastGeneration_ == 0) ++lastGeneration_;
        v.generation = lastGeneration_;
        return {i, v.generation};
    }
    Log::Warning("Audio: all " + std::to_string(voices_.size()) + " voices are busy; a sound is dropped");
    return {};
}

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params, double startSeconds) {
    if (!clip || clip->samples() == 0) return {};
    std::lock_guard lock(mutex_);
    VoiceId id = Claim();
    if (Voice* v = Get(id)) {
        // Computed before the move below empties clip. A start at or past the end is clamped to
        // the clip's length: the next Mix that reaches the voice then ends it, or wraps it to 0 if
        // it loops.
        v->position = std::clamp(startSeconds * clip->frequency(), 0.0, static_cast<double>(clip->samples()));
        v->clip = std::move(clip);
        v->params = params;
        v->playing = true;
    }
    return id;
}

VoiceId Mixer::Play(std::shared_ptr<AudioGenerator> generator, const VoiceParams& params) {
    if (!generator) return {};
    std::lock_guard lock(mutex_);
    VoiceId id = Claim();
    if (Voice* v = Get(id)) {
        v->generator = std::move(generator);
        v->params = params;
        v->playing = true;
    }
    return id;
}

void Mixer::Stop(VoiceId id) {
    std::shared_ptr<const AudioClip> clip;  // released after the lock, on this thread
    std::shared_ptr<AudioGenerator> generator;
    // Declared after the two pointers, so it is destroyed first and the mutex is free before a
    // last reference is dropped.
    std::lock_guard lock(mutex_);
    if (Voice* v = Get(id)) {
        v->playing = false;
        clip = std::move(v->clip);
        generator = std::move(v->generator);
    }
}

void Mixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Get(id)) v->paused = paused;
}

void Mixer::SetParams(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Get(id)) v->params = params;
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Get(id);
    return v && v->playing;
}

double Mixer::Time(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Get(id);
    return v && v->clip ? v->position / v->clip->frequency() : 0.0;
}

std::shared_ptr<const AudioClip> Mixer::ClipOf(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Get(id);
    return v && v->playing ? v->clip : nullptr;
}

void Mixer::SetTime(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Get(id); v && v->clip)
        v->position = std::clamp(seconds * v->clip->frequency(), 0.0, static_cast<double>(v->clip->samples()));
}

int Mixer::PlayingCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_) n += v.playing ? 1 : 0;
    return n;
}

void Mixer::ReleaseFinished() {
    std::lock_guard lock(mutex_);
    // Only Mix sets the flag, so calls with nothing ended skip the table scan. Stop needs no flag,
    // as it takes the references out itself.
    if (!ended_) return;
    ended_ = false;
    for (Voice& v : voices_)
        if (!v.playing && (v.clip || v.generator)) {
            v.clip.reset();
            v.generator.reset();
        }
}

void Mixer::MixVoice(Voice& v, float* out, int frames, float master) {
    const VoiceParams& p = v.params;
    const float gain = p.volume * master;
    const float pan = std::clamp(p.pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1 times the gain, and the
    // centre leaves both at full.
    const float gl = gain * std::min(1.0f, 1.0f - pan), gr = gain * std::min(1.0f, 1.0f + pan);
    if (v.generator) {
        if (!out) return;  // nothing to hear: a generator has no position to keep
        // Rendered in pieces that fit the preallocated scratch buffer: 2500 frames become 1024,
        // 1024 and 452.
        for (int done = 0; done < frames;) {
            int n = std::min(frames - done, static_cast<int>(scratch_.size()));
            v.generator->Render(scratch_.data(), n, sampleRate_);
            for (int i = 0; i < n; ++i) {
                out[2 * (done + i)] += scratch_[static_cast<std::size_t>(i)] * gl;
                out[2 * (done + i) + 1] += scratch_[static_cast<std::size_t>(i)] * gr;
            }
            done += n;
        }
        return;
    }
    const AudioClip& clip = *v.clip;
    const double length = clip.samples();
    // Clip frames per output frame: a 22050 Hz clip at pitch 2 into 44100 Hz steps by 1. A
    // negative pitch counts as 0, which holds the position.
    const double step = std::max(0.0f, p.pitch) * clip.frequency() / static_cast<double>(sampleRate_);
    if (!out) {
        // With no output, one jump replaces the per-frame loop: from 90 in a looping 100-frame
        // clip, 25 steps of 1 give 115, wrapped to 15.
        v.position += step * frames;
        if (v.position >= length) {
            if (p.loop)
                v.position = std::fmod(v.position, length);
            else
                v.playing = false;
        }
        return;
    }
    const float* data = clip.data().data();
    const int ch = clip.channels();
    const int last = clip.samples() - 1;
    for (int i = 0; i < frames; ++i) {
        // Checked before reading, so the index below stays inside the clip. Play refuses empty
        // clips, so length is never 0 in fmod.
        if (v.position >= length) {
            if (!p.loop) {
                v.playing = false;
                return;
            }
            v.position = std::fmod(v.position, length);
        }
        int a = static_cast<int>(v.position);
        // The frame after the last is the first when looping, which keeps the seam smooth, and
        // otherwise the last again. Position 2.25 blends frames 2 and 3 at 0.25.
        int b = a + 1 > last ? (p.loop ? 0 : last) : a + 1;
        float f = static_cast<float>(v.position - a);
        float l = data[a * ch] + (data[b * ch] - data[a * ch]) * f;
        float r = ch == 2 ? data[a * ch + 1] + (data[b * ch + 1] - data[a * ch + 1]) * f : l;
        out[2 * i] += l * gl;
        out[2 * i + 1] += r * gr;
        v.position += step;
    }
    // Ends a voice that ran out exactly with the buffer now, not one Mix later.
    if (v.position >= length && !p.loop) v.playing = false;
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    if (out) std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
    const bool paused = AudioListener::pause();
    const float master = AudioListener::volume();
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // Skipped voices keep their position, so they resume where they were held.
        if (!v.playing || v.paused || (paused && !v.params.ignoreListenerPause)) continue;
        MixVoice(v, out, frames, master);
        if (!v.playing) ended_ = true;
    }
    // Voices add up without a limit, so the sum is clipped once, after the last one.
    if (out)
        for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine

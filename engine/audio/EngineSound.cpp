#include "engine/audio/EngineSound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioSystem.h"

namespace engine {

// Runs on the audio thread; the component hands it targets through atomics.
class EngineSynth : public AudioGenerator {
public:
    std::atomic<float> targetHz{10}, targetGain{0}, roughness{0.25f};

    // As made: a component enabled again sounds as a new one would. Only while no voice plays it.
    void Restart() {
        targetHz = 10;
        targetGain = 0;
        roughness = 0.25f;
        hz_ = 10;
        gain_ = phase_ = noise_ = 0;
        state_ = kSeed;
    }

    void Render(float* out, int frames, int sampleRate) override {
        const float rate = static_cast<float>(sampleRate);
        const float goalHz = targetHz.load(std::memory_order_relaxed);
        const float goalGain = targetGain.load(std::memory_order_relaxed);
        const float rough = std::clamp(roughness.load(std::memory_order_relaxed), 0.0f, 1.0f);
        // ~40 ms to follow the input: quick as a throttle, slow enough not to click.
        const float follow = 1.0f - std::exp(-1.0f / (0.04f * rate));
        for (int i = 0; i < frames; ++i) {
            hz_ += (goalHz - hz_) * follow;
            gain_ += (goalGain - gain_) * follow;
            phase_ += hz_ / rate;
            phase_ -= std::floor(phase_);
            const float x = 6.2831853f * phase_;
            // Harmonics fall off as 1/k (a sawtooth-like buzz); the lowest carries the pitch.
            float tone = 0;
            for (int k = 1; k <= kHarmonics; ++k) tone += std::sin(x * static_cast<float>(k)) * kWeights[k - 1];
            // Exhaust: noise in a burst right after each firing, darker at low speed.
            state_ = state_ * 1664525u + 1013904223u;
            float white = static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
            noise_ += (white - noise_) * 0.35f;
            float burst = std::exp(-phase_ * 6.0f);
            float v = tone * (1.0f - rough * 0.5f) + noise_ * burst * rough * 1.5f;
            out[i] = v * gain_ * 0.35f;
        }
    }

private:
    static constexpr int kHarmonics = 12;
    static constexpr float kWeights[kHarmonics] = {1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.17f,
                                                   0.14f, 0.12f, 0.11f, 0.1f, 0.09f, 0.08f};
    static constexpr std::uint32_t kSeed = 0x2545F491u;
    float hz_ = 10, gain_ = 0, phase_ = 0, noise_ = 0;
    std::uint32_t state_ = kSeed;
};

float EngineSound::firingFrequency() const {
    float rpm = std::clamp(engineCurrentRPM, idleRPM, std::max(idleRPM, maxRPMLimit));
    return rpm / 120.0f * static_cast<float>(std::max(1, cylinders));
}

void EngineSound::Push() {
    if (!synth_) return;
    float span = std::max(1.0f, maxRPMLimit - idleRPM);
    float n = std::clamp((engineCurrentRPM - idleRPM) / span, 0.0f, 1.0f);
    synth_->targetHz.store(firingFrequency(), std::memory_order_relaxed);
    // Idle is a quiet putter; full speed is at `volume`.
    synth_->targetGain.store(std::clamp(volume, 0.0f, 1.0f) * (0.35f + 0.65f * n), std::memory_order_relaxed);
    synth_->roughness.store(roughness, std::memory_order_relaxed);
}

void EngineSound::OnEnable() {
    AudioSystem* s = AudioSystem::Current();
    if (!s) return;
    // The synthesiser of the last time it sounded is used again once no voice holds it (a bike
    // toggles its engine sound with the nitro): enabling it allocates nothing.
    if (synth_ && synth_.use_count() == 1)
        synth_->Restart();
    else
        synth_ = std::make_shared<EngineSynth>();
    Push();
    voice_ = s->mixer().Play(synth_, VoiceParams{});
}

void EngineSound::OnDisable() {
    if (AudioSystem* s = AudioSystem::Current()) s->mixer().Stop(voice_);
    voice_ = {};
}

void EngineSound::LateUpdate() { Push(); }

}  // namespace engine

#pragma once
// A synthesised motorbike engine. The tone is built from the engine's firing frequency
// (one firing every two turns per cylinder: rpm / 120 × cylinders) and its harmonics, with
// exhaust noise pulsed at each firing; pitch and loudness follow the engine speed, which
// is smoothed so that jumps in the input do not click. The three operations the bike uses:
// SetEngineSpeed, topSpeed, and enabling or disabling the component (silent while disabled).
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class EngineSynth;

class EngineSound : public Behaviour {
public:
    float maxRPMLimit = 9000;     // (rpm) top engine speed
    float idleRPM = 1400;         // (rpm) the engine never turns slower while it sounds
    float engineCurrentRPM = 0;   // (rpm) input, set each frame (or by SetEngineSpeed)
    int cylinders = 1;
    float volume = 0.7f;          // (linear gain) at top speed
    float roughness = 0.25f;      // share of exhaust noise in the tone, 0..1

    void SetEngineSpeed(float rpm) { engineCurrentRPM = rpm; }
    float topSpeed() const { return maxRPMLimit; }
    // (Hz) the firing frequency the synthesiser aims at for the current input.
    float firingFrequency() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    template <typename F> static void Reflect(F& f) {
        f("maxRPMLimit", &EngineSound::maxRPMLimit);
        f("idleRPM", &EngineSound::idleRPM);
        f("engineCurrentRPM", &EngineSound::engineCurrentRPM);
        f("cylinders", &EngineSound::cylinders);
        f("volume", &EngineSound::volume);
        f("roughness", &EngineSound::roughness);
    }

private:
    void Push();
    std::shared_ptr<EngineSynth> synth_;
    VoiceId voice_;
};

}  // namespace engine

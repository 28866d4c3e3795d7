#pragma once
// The bike's sounds: the engine-sound synthesiser fed with a smoothed engine speed, the nitro
// (a shortened intro once, then the full clip looped), the start-up sound, and the engine
// source's pitch and volume by the engine speed (silent once the bike is wrecked).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class EngineSound;
}  // namespace engine
class BikeController;
class controlHub;

class BikeAudio : public engine::Behaviour {
public:
    engine::Ref<BikeController> linkToBike;
    int lastGear = 0;
    engine::Ref<engine::AudioSource> highRPMAudio;
    engine::Ref<engine::AudioSource> engineStartSound;
    engine::Ref<engine::AudioSource> skid;
    engine::Ref<engine::EngineSound> soundEngineRealistic;  // the synthesiser
    engine::Ref<engine::AudioSource> nitroSound;
    std::shared_ptr<engine::AudioClip> oldNitroClip;        // the full nitro clip
    int stepTime = 0;           // nitro stage: 0 intro next, 1 loop next, 2 looping
    engine::Ref<controlHub> hub;  // the control record, looked up until found
    bool isSkidingFront = false;
    bool isSkidingRear = false;
    engine::Ref<engine::AudioSource> engineSource;  // own source
    float maxengine = 0;        // (rpm) the synthesiser's top speed
    float idle = 1400;          // (rpm) below this the engine speed does not fall
    float acceleration = 3000;  // (rpm) step scale of the smoothed engine speed
    float rpm = 0;              // (rpm) the smoothed engine speed fed to the synthesiser
    bool Change = false;        // a gear change holds the engine speed

    template <typename F> static void Reflect(F& f) {
        f("highRPMAudio", &BikeAudio::highRPMAudio);
        f("engineStartSound", &BikeAudio::engineStartSound);
        f("skid", &BikeAudio::skid);
        f("soundEngineRealistic", &BikeAudio::soundEngineRealistic);
        f("nitroSound", &BikeAudio::nitroSound);
        f("idle", &BikeAudio::idle);
        f("acceleration", &BikeAudio::acceleration);
    }

    void Start() override;
    void Update() override;

    // The nitro clip without its last 2 s, named with "-sub" (mono, same frequency).
    static std::shared_ptr<engine::AudioClip> NitroIntro(const engine::AudioClip& nitro);

private:
    void StartEngine();
    void StopNitro();
    std::shared_ptr<engine::AudioClip> introClip_;
};

/*
 * Turns the controller's state and the held controls into sound, once a frame. Start fetches the
 * sources, cuts the nitro intro and reads the synthesiser's top speed, on which Update's limits
 * depend. Update steps rpm up or down, then hands the sound to the nitro source or to the
 * synthesiser. The engine source is handled apart: it follows the controller's EngineRPM, not the
 * smoothed rpm.
 */
#include "ride/bike/BikeAudio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "ride/bike/BikeController.h"
#include "ride/session/GameManager.h"
#include "ride/controls/controlHub.h"

using engine::Mathf;

namespace {
// A linear step toward the target by the frame time (at most the whole way).
float Toward(float from, float to) { return Mathf::Lerp(from, to, engine::Time::deltaTime()); }
}  // namespace

// Averages the interleaved channels of each frame into one. At 44100 Hz a 5 s clip of 220500
// samples gives 132300 frames, or 3 s; a clip of 2 s or less gives a single frame.
std::shared_ptr<engine::AudioClip> BikeAudio::NitroIntro(const engine::AudioClip& nitro) {
    const int frames = std::max(1, nitro.samples() - 2 * nitro.frequency());
    auto clip = engine::AudioClip::Create(nitro.name() + "-sub", frames, 1, nitro.frequency());
    if (!clip) return nullptr;
    std::vector<float> mono(static_cast<std::size_t>(frames));
    const auto& data = nitro.data();
    const int channels = nitro.channels();
    // The second bound matters for an empty source: frames is still 1, and that sample stays zero
    // instead of being read past the data.
    for (int i = 0; i < frames && i < nitro.samples(); ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += data[static_cast<std::size_t>(i * channels + c)];
        mono[static_cast<std::size_t>(i)] = sum / static_cast<float>(channels);
    }
    clip->SetData(mono, 0);
    return clip;
}

void BikeAudio::Start() {
    stepTime = 0;
    if (nitroSound) oldNitroClip = nitroSound->clip;
    // If no intro could be made, introClip_ stays null and Update begins with the looped stage.
    if (oldNitroClip) introClip_ = NitroIntro(*oldNitroClip);
    if (!linkToBike) linkToBike = gameObject()->GetComponentInParent<BikeController>();
    engineSource = gameObject()->GetComponent<engine::AudioSource>();
    StartEngine();
    if (linkToBike) lastGear = linkToBike->CurrentGear;
    if (soundEngineRealistic) {
        soundEngineRealistic->SetEnabled(true);
        maxengine = soundEngineRealistic->topSpeed();
    }
    rpm = Toward(rpm, rpm + acceleration);
}

void BikeAudio::StartEngine() {
    if (engineStartSound) engineStartSound->Play();
    // The loop starts a second later, and the callback checks the Ref because the component may be
    // gone by then.
    engine::Ref<BikeAudio> self(this);
    Invoke(
        [self] {
            if (self && self->engineSource) {
                self->engineSource->loop = true;
                self->engineSource->Play();
            }
        },
        1.0f);
}

// Update calls this on each frame without nitro, so it must bear repeating. Resetting stepTime
// makes the next press begin with the intro again.
void BikeAudio::StopNitro() {
    stepTime = 0;
    if (nitroSound) {
        nitroSound->loop = false;
        nitroSound->Stop();
    }
    if (soundEngineRealistic) soundEngineRealistic->SetEnabled(true);
}

void BikeAudio::Update() {
    GameManager* session = GameManager::instance;
    if (!hub) hub = controlHub::Find();
    // The first matching case wins. With maxengine 10000, both wheels in the air bring rpm down to
    // about 4000 even under throttle; on the ground it climbs until it passes 8500. With the
    // controls released it falls to idle, and from there the last case lifts it again.
    if (hub && linkToBike && session) {
        // 1. The smoothed engine speed.
        if (linkToBike->isFrontWheelInAir && linkToBike->isRearWheelInAir && rpm > 0.4f * maxengine)
            rpm = Toward(rpm, rpm - acceleration);
        else if (!hub->held.throttle && !hub->held.nitro && rpm > idle)
            rpm = Toward(rpm, rpm - acceleration);
        else if (!Change && rpm <= 0.85f * maxengine)
            rpm = Toward(rpm, rpm + acceleration);
        // 2. Nitro and the synthesiser.
        if (session->isCompleted) {
            StopNitro();
            if (soundEngineRealistic) soundEngineRealistic->SetEngineSpeed(0);
        } else {
            if (hub->held.nitro) {
                if (soundEngineRealistic) soundEngineRealistic->SetEnabled(false);
                if (nitroSound && !nitroSound->isPlaying()) {
                    // The end of playback moves the stages on: the intro plays at stage 0, its end
                    // is noticed at stage 1 and starts the full clip, and stage 2 starts nothing
                    // more.
                    if (stepTime == 0 && introClip_) {
                        nitroSound->loop = false;
                        nitroSound->clip = introClip_;
                        nitroSound->Play();
                        stepTime = 1;
                    } else if (stepTime <= 1) {
                        nitroSound->clip = oldNitroClip;
                        nitroSound->loop = true;
                        nitroSound->Play();
                        stepTime = 2;
                    }
                }
            } else {
                StopNitro();
            }
            if (soundEngineRealistic) soundEngineRealistic->SetEngineSpeed(rpm);
        }
    }

    if (engineSource && linkToBike) {
        // EngineRPM is negative when the wheel rolls backwards, hence fabs. At 6000 of 8000 rpm
        // share is 0.75, giving pitch 1.75 and volume 0.25.
        const float share = linkToBike->MaxEngineRPM != 0
                                ? std::fabs(linkToBike->EngineRPM / linkToBike->MaxEngineRPM)
                                : 0.0f;
        engineSource->pitch = share + 1;
        engineSource->volume = BikeController::crashed ? 0.0f : 1 - share;
    }
    if (engine::Input::GetKey("r") && engineSource) {
        engineSource->Stop();
        engineSource->pitch = 1;
        // Drops a loop start still pending, which would otherwise fire before the new second is
        // up.
        CancelInvoke();
        StartEngine();
    }
    if (linkToBike) {
        const float speed = linkToBike->bikeSpeed;
        if (linkToBike->coll_rearWheel) {
            // The controller sets this to 1 minus its slide factor, so the rear skids once that
            // factor passes 0.5.
            const float stiffness = linkToBike->coll_rearWheel->sidewaysFriction.stiffness;
            if (stiffness < 0.5f && speed > 1) isSkidingRear = true;
            else if (stiffness >= 0.5f || speed <= 1) isSkidingRear = false;
        }
        if (linkToBike->coll_frontWheel) {
            const bool braking = linkToBike->coll_frontWheel->brakeTorque >= linkToBike->frontBrakePower &&
                                 linkToBike->frontBrakePower > 0;
            if (braking && speed > 1) isSkidingFront = true;
            else if (!braking || speed <= 1) isSkidingFront = false;
        }
    }
}

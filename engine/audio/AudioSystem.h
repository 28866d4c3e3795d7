#pragma once
// The audio output. Device: an SDL2 audio device whose thread pulls the mix (the only place
// in the engine that opens SDL audio). Silent: no device; each frame advances every voice by
// the frame's real time, so sources keep their state and playback time, and nothing is
// mixed (headless runs). Manual: nothing advances until Mix is called (tests read the mix).
// Sources find the system of the current engine and add one when it has none: Device
// unless the application is headless, falling back to Silent when no device opens.
#include <cstdint>
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/EngineSystem.h"

namespace engine {

enum class AudioOutput { Device, Silent, Manual };

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Silent, int sampleRate = 44100);
    ~AudioSystem() override;

    static AudioSystem* Current();

    Mixer& mixer() { return mixer_; }
    AudioOutput output() const { return output_; }
    bool deviceOpen() const { return device_ != 0; }
    // Stereo frames into out (2 floats a frame); for Manual output.
    void Mix(float* out, int frames) { mixer_.Mix(out, frames); }

    void AfterLateUpdate() override;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    Mixer mixer_;
    AudioOutput output_;
    std::uint32_t device_ = 0;
    double pendingFrames_ = 0;
};

}  // namespace engine

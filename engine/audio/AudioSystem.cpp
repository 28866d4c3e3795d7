/*
 * Feeds the mixer to an SDL device or, when silent, moves its voices on by real time each frame.
 * Current remembers the system together with the engine it belongs to, so a change of engine leads
 * to a new lookup, and the destructor forgets it.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

AudioSystem* current = nullptr;
const Engine* currentOwner = nullptr;

}  // namespace

AudioSystem::AudioSystem(AudioOutput output, int sampleRate) : mixer_(sampleRate), output_(output) {
    if (output_ != AudioOutput::Device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio driver (") + SDL_GetError() + "); playing silently");
        output_ = AudioOutput::Silent;
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // At 44100 Hz, 1024 frames last about 23 ms.
    want.samples = 1024;
    want.callback = &AudioSystem::Callback;
    want.userdata = this;
    // The last 0 allows no changes to the format: SDL converts for the hardware, and Callback can
    // rely on stereo float.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        output_ = AudioOutput::Silent;
        return;
    }
    // SDL opens devices paused, so callbacks start here.
    SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
    if (device_ != 0) {
        // Closing comes before the members are destroyed, so no callback can reach a dead mixer.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (current == this) {
        current = nullptr;
        currentOwner = nullptr;
    }
}

AudioSystem* AudioSystem::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    if (current && currentOwner == &engine) return current;
    AudioSystem* s = engine.GetSystem<AudioSystem>();
    if (!s)
        s = engine.AddSystem(std::make_unique<AudioSystem>(
            Application::isHeadless() ? AudioOutput::Silent : AudioOutput::Device));
    current = s;
    currentOwner = &engine;
    return s;
}

void AudioSystem::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* system = static_cast<AudioSystem*>(self);
    // A stereo frame is 8 bytes, so 8192 bytes ask for 1024 frames.
    system->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioSystem::AfterLateUpdate() {
    if (output_ == AudioOutput::Silent) {
        // A device plays in real time whatever the game's time scale.
        pendingFrames_ += static_cast<double>(Time::unscaledDeltaTime()) * mixer_.sampleRate();
        int frames = static_cast<int>(std::floor(pendingFrames_));
        // The fraction carries over so that time does not drift: 1/64 s at 44100 Hz is 689.0625
        // frames, of which 689 play now and 0.0625 wait.
        pendingFrames_ -= frames;
        mixer_.Mix(nullptr, frames);
    }
    mixer_.ReleaseFinished();
}

}  // namespace engine

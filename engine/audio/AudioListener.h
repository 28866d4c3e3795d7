#pragma once
// Where the player hears from (spatial sources are panned and faded relative to it), and
// the global switches of all audio: pause (every source holds where it is, e.g. while the
// sound setting is off or a full-screen ad shows) and the master volume.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static bool pause();
    static void SetPause(bool paused);
    static float volume();               // master gain, 0..1
    static void SetVolume(float volume);  // clamped to [0, 1]

    // The most recently enabled listener, or null.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;

    template <typename F> static void Reflect(F&) {}
};

}  // namespace engine

#pragma once
// Shakes the camera it sits on: each shake rises over its fade-in, then dies away over its
// fade-out; shakes add up. The offset is a smooth pseudo-random wobble (no random state, so
// a ride replays the same). Roughness is wobbles per second; magnitude the peak offset (m)
// and tilt (degrees / 2).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class CameraShaker : public engine::Behaviour {
public:
    static engine::Ref<CameraShaker> instance;

    // On the live shaker; nothing happens when there is none.
    static void ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
    void Shake(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
    int activeShakes() const { return static_cast<int>(shakes_.size()); }
    engine::Vector3 offset() const { return offset_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    template <typename F> static void Reflect(F&) {}

private:
    struct ShakeState {
        float magnitude, roughness, fadeIn, fadeOut, age;
    };
    std::vector<ShakeState> shakes_;
    engine::Vector3 offset_;  // applied last frame, taken back before the next
};

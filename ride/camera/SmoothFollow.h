#pragma once
// The follow camera: trails the target from behind at a height, turning and rising with
// damping, and looks at it. Runs after each frame's movement.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SmoothFollow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;  // the bike (set at session start)
    float distance = 10;         // (m) behind the target along its yaw
    float height = 5;            // (m) above the target
    float heightDamping = 2;     // (1/s) share of the height gap closed per second
    float rotationDamping = 3;   // (1/s) share of the yaw gap closed per second

    template <typename F> static void Reflect(F& f) {
        f("target", &SmoothFollow::target);
        f("distance", &SmoothFollow::distance);
        f("height", &SmoothFollow::height);
        f("heightDamping", &SmoothFollow::heightDamping);
        f("rotationDamping", &SmoothFollow::rotationDamping);
    }

    void LateUpdate() override;
};

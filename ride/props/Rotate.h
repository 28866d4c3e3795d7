#pragma once
// Spins its object about the vertical at 100 degrees per second.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class Rotate : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 100.0f;
    engine::Vector3 angle;  // world Euler angles (degrees), taken at start

    void Start() override;
    void Update() override;

    template <typename F> static void Reflect(F&) {}
};

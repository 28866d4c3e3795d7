#pragma once
// A trigger on the bike: it breaks crates it runs into (they get a heavy body, are pushed
// aside by the bike and vanish), is thrown up by bouncing balls, and plays the sound of
// "SoundActivate" objects.
#include "engine/core/Component.h"
#include "engine/physics/ContactListener.h"

class CarBoxCheckDown : public engine::Behaviour, public engine::ContactListener {
public:
    static constexpr float kBreakDelay = 0.1f;     // (s) before the crate comes loose
    static constexpr float kCrateLifetime = 2.0f;  // (s) from coming loose to vanishing
    static constexpr float kCrateMass = 1000.0f;   // (kg)
    static constexpr float kBallPush = 10000.0f * 20.0f;  // (N) for one physics step

    void OnTriggerEnter(engine::Collider& other) override;

    template <typename F> static void Reflect(F&) {}
};

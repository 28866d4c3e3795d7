#pragma once
// A bouncing ball: a part of the bike tagged "player" touching it throws the bike up. The
// wheels' spheres are triggers, so a wheel entering the ball counts as a contact.
#include "engine/core/Component.h"
#include "engine/physics/ContactListener.h"

class JumpingBallScrips : public engine::Behaviour, public engine::ContactListener {
public:
    static constexpr float kPushUp = 10000.0f * 10.0f;  // (N) for one physics step

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    template <typename F> static void Reflect(F&) {}
};

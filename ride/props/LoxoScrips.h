#pragma once
// A launch pad: while something on the `whatToHit` layers is within 0.5 m of it, it starts
// its two set-piece animators and throws the bike up, every frame.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"

class LoxoScrips : public engine::Behaviour {
public:
    static constexpr float kRadius = 0.5f;               // (m)
    static constexpr float kPushUp = 10000.0f * 20.0f;   // (N) for one physics step
    engine::Ref<engine::Animator> anim1, anim2;
    engine::LayerMask whatToHit;

    void Update() override;

    template <typename F> static void Reflect(F& f) {
        f("anim1", &LoxoScrips::anim1);
        f("anim2", &LoxoScrips::anim2);
        f("whatToHit", &LoxoScrips::whatToHit);
    }
};

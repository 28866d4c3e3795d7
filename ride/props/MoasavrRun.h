#pragma once
// A set piece that jumps now and then: the "isJump" flag of anim1 goes up for 1 s at
// jumpTime seconds and every 10 s after.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class MoasavrRun : public engine::Behaviour {
public:
    static constexpr float kRepeat = 10.0f;   // (s) between jumps after the first
    static constexpr float kJumpLength = 1.0f;  // (s) the flag stays up
    engine::Ref<engine::Animator> anim1, anim2;
    float jumpTime = 5;       // (s) to the next jump
    bool isLoadJump = false;  // not read

    void Start() override;
    void Update() override;

    template <typename F> static void Reflect(F& f) {
        f("anim1", &MoasavrRun::anim1);
        f("anim2", &MoasavrRun::anim2);
        f("jumpTime", &MoasavrRun::jumpTime);
        f("isLoadJump", &MoasavrRun::isLoadJump);
    }
};

/*
 * Counts down to a jump, raises the animator's flag and lowers it through a delayed call.
 */
#include "ride/props/MoasavrRun.h"

#include "engine/core/Time.h"

void MoasavrRun::Start() {
    if (anim1) anim1->SetBool("isJump", false);
}

void MoasavrRun::Update() {
    jumpTime -= engine::Time::deltaTime();
    if (jumpTime > 0) return;
    if (anim1) anim1->SetBool("isJump", true);
    engine::Ref<engine::Animator> animator = anim1;
    Invoke(
        [animator] {
            if (animator) animator->SetBool("isJump", false);
        },
        kJumpLength);
    // The repeat outlasts the raised flag, 10 s against 1 s.
    jumpTime = kRepeat;
}

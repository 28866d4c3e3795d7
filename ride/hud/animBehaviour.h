#pragma once
// A hook on a menu or panel animator state, numbered per state; it acts when the state is
// left: 2 opens the daily reward once per run, 3 clears the launch mark, 4 hides the
// animated object, 5 (the failed panel's intro) swaps the panel's children and cancels the
// session's pending revive offer.
#include <cstdint>

#include "engine/anim/StateMachineBehaviour.h"

class animBehaviour : public engine::StateMachineBehaviour {
public:
    std::int32_t currentAnimation = 0;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;

    template <typename F> static void Reflect(F& f) { f("currentAnimation", &animBehaviour::currentAnimation); }
};

#pragma once
// A hook on a panel's animator state, named per state: leaving a "launch" state marks the
// level start for the menu; "showfailed" is a name with no action.
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

class AnimatorBehaviour : public engine::StateMachineBehaviour {
public:
    std::string animname;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;

    template <typename F> static void Reflect(F& f) { f("animname", &AnimatorBehaviour::animname); }
};

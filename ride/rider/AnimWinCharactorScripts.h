#pragma once
// On the victory pose: each time it is shown it plays the next of the three victory
// animations ("Win1".."Win3"), cycling across the run.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AnimWinCharactorScripts : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;  // the pose's own animator when not set

    void OnEnable() override;

    template <typename F> static void Reflect(F& f) { f("anim", &AnimWinCharactorScripts::anim); }
};

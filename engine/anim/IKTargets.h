#pragma once
// Puts the hands of the Animator beside it on two target objects (their positions and
// rotations) in every IK pass, with fixed weights: a posed character holding something still.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class IKTargets : public Behaviour, public AnimatorIKHandler {
public:
    Ref<GameObject> leftHandTarget;
    Ref<GameObject> rightHandTarget;
    float leftWeight = 1;   // 0..1
    float rightWeight = 1;  // 0..1

    template <typename F> static void Reflect(F& f) {
        f("leftHandTarget", &IKTargets::leftHandTarget);
        f("rightHandTarget", &IKTargets::rightHandTarget);
        f("leftWeight", &IKTargets::leftWeight);
        f("rightWeight", &IKTargets::rightWeight);
    }

    void OnAnimatorIK(Animator& animator, int layerIndex) override;
};

}  // namespace engine

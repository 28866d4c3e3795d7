/*
 * On each IK callback, copies the current position and rotation of each target object to the
 * animator's hand goals, so a moving target is followed. The layer index is ignored.
 */
#include "engine/anim/IKTargets.h"

#include "engine/core/Transform.h"

namespace engine {

void IKTargets::OnAnimatorIK(Animator& animator, int) {
    auto place = [&](AvatarIKGoal goal, GameObject* target, float weight) {
        // Without a target nothing is set for that hand, not even its weights.
        if (!target) return;
        animator.SetIKPositionWeight(goal, weight);
        animator.SetIKRotationWeight(goal, weight);
        animator.SetIKPosition(goal, target->transform()->position());
        animator.SetIKRotation(goal, target->transform()->rotation());
    };
    place(AvatarIKGoal::LeftHand, leftHandTarget.get(), leftWeight);
    place(AvatarIKGoal::RightHand, rightHandTarget.get(), rightWeight);
}

}  // namespace engine

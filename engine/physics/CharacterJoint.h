#pragma once
// A ball joint with limits, for shoulders, hips and necks: the body twists about `axis` and
// swings within an elliptic cone around it. Angles are measured from the rest pose (see
// Joint): swing1 about `swingAxis`, swing2 about the third axis (axis × swingAxis), each
// within ± its limit; the twist about `axis` within ± twistLimit. A limit near 0 locks that
// freedom. Limits above 90 degrees are not meaningful for the swing.
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    Vector3 swingAxis{0, 1, 0};  // in this object's local space, across `axis`
    float twistLimit = 20;       // (degrees) either way about axis
    float swing1Limit = 30;      // (degrees) either way about swingAxis
    float swing2Limit = 30;      // (degrees) either way about axis × swingAxis
    // How hard a limit holds once passed, 0..1: low is springy, 1 is stiff.
    float limitStiffness = 0.3f;

    template <typename F> static void Reflect(F& f) {
        Joint::Reflect(f);
        f("swingAxis", &CharacterJoint::swingAxis);
        f("twistLimit", &CharacterJoint::twistLimit);
        f("swing1Limit", &CharacterJoint::swing1Limit);
        f("swing2Limit", &CharacterJoint::swing2Limit);
        f("limitStiffness", &CharacterJoint::limitStiffness);
    }

protected:
    Quaternion FrameRotation() const override;
    ConstraintPtr CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                                                        const btTransform& inB) const override;
    void ApplyLimits(btTypedConstraint& constraint) const override;
};

}  // namespace engine

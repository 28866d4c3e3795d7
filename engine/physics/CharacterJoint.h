#pragma once
// A ball joint with limits, for shoulders, hips and necks: the body twists about `axis` and
// swings to either side of it. The turn away from the rest pose (see Joint) is read as three
// angles, twist about `axis`, then swing2 about the third axis (axis × swingAxis), then
// swing1 about `swingAxis`; each stays within ± its limit. A limit near 0 locks that
// freedom; swing2 is kept below 85 degrees (the middle angle of such a reading must stay
// below 90).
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

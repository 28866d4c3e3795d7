#pragma once
// A hinge, for elbows and knees: the body turns only about `axis`, through the anchor. With
// useLimits its angle from the rest pose (see Joint), positive turning right-handed about
// the axis, stays within limits.min and limits.max.
#include "engine/physics/Joint.h"

namespace engine {

// An angle range (degrees).
struct JointLimits {
    float min = -45;
    float max = 45;
    template <typename F> static void Reflect(F& f) {
        f("min", &JointLimits::min);
        f("max", &JointLimits::max);
    }
};

class HingeJoint : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;

    // (degrees) the hinge's angle from its rest pose; 0 while it does not hold.
    float angle() const;

    template <typename F> static void Reflect(F& f) {
        Joint::Reflect(f);
        f("useLimits", &HingeJoint::useLimits);
        f("limits", &HingeJoint::limits);
    }

protected:
    Quaternion FrameRotation() const override;
    ConstraintPtr CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                                                        const btTransform& inB) const override;
    void ApplyLimits(btTypedConstraint& constraint) const override;
};

}  // namespace engine

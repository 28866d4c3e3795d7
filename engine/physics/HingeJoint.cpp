#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

Quaternion HingeJoint::FrameRotation() const {
    // Bullet's hinge turns about the frame's z.
    const Vector3 z = UnitAxis();
    const Vector3 x = Across(z);
    return FromAxes(x, Vector3::Cross(z, x), z);
}

ConstraintPtr HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                                           const btTransform& inB) const {
    return ConstraintPtr(new btHingeConstraint(a, b, inA, inB));
}

void HingeJoint::ApplyLimits(btTypedConstraint& constraint) const {
    auto& hinge = static_cast<btHingeConstraint&>(constraint);
    // Bullet frees the hinge for a lower bound above the upper one.
    const float low = useLimits ? limits.min * Mathf::Deg2Rad : 1.0f;
    const float high = useLimits ? limits.max * Mathf::Deg2Rad : -1.0f;
    hinge.setLimit(low, high);
    // Friction: a motor that holds the hinge still, up to that much torque (per step, as an
    // impulse).
    const float hold = std::max(0.0f, friction);
    hinge.enableAngularMotor(hold > 0, 0, hold * Time::fixedDeltaTime());
}

float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? hinge->getHingeAngle() * Mathf::Rad2Deg : 0.0f;
}

}  // namespace engine

#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// A locked freedom keeps a sliver (a zero range reads as locked exactly, which is stiffer).
constexpr float kLockedRadians = 1e-3f;
// The middle angle of the x-y-z order must stay below 90 degrees.
constexpr float kMaxMiddle = 85 * Mathf::Deg2Rad;

float Span(float degrees) { return std::max(kLockedRadians, std::fabs(degrees) * Mathf::Deg2Rad); }
}  // namespace

Quaternion CharacterJoint::FrameRotation() const {
    // The frame's x is the twist axis, z the swing axis (swing1), y the third (swing2): the
    // middle angle of the x-y-z order, which must stay below 90 degrees, is swing2.
    const Vector3 x = UnitAxis();
    Vector3 z = swingAxis - x * Vector3::Dot(swingAxis, x);
    z = z.magnitude() > 1e-6f ? z.normalized() : Across(x);
    const Vector3 y = Vector3::Cross(z, x);
    return FromAxes(x, y, z);
}

ConstraintPtr CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                                               const btTransform& inB) const {
    auto* joint = new btGeneric6DofSpring2Constraint(a, b, inA, inB, RO_XYZ);
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    return ConstraintPtr(joint);
}

void CharacterJoint::ApplyLimits(btTypedConstraint& constraint) const {
    auto& joint = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
    const btVector3 span(Span(twistLimit), std::min(Span(swing2Limit), kMaxMiddle), Span(swing1Limit));
    joint.setAngularLowerLimit(-span);
    joint.setAngularUpperLimit(span);
    const float erp = Mathf::Clamp(limitStiffness, 0.05f, 1.0f);
    // Friction: motors that hold the turn still, up to that much torque.
    const float hold = std::max(0.0f, friction);
    for (int axis = 3; axis < 6; ++axis) {
        joint.setParam(BT_CONSTRAINT_STOP_ERP, erp, axis);
        joint.enableMotor(axis, hold > 0);
        joint.setTargetVelocity(axis, 0);
        joint.setMaxMotorForce(axis, hold);
    }
}

}  // namespace engine

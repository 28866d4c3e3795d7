#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Bullet's cone reads a zero span as "free": a locked freedom keeps a sliver.
constexpr float kLockedRadians = 1e-3f;

float Span(float degrees) { return std::max(kLockedRadians, std::fabs(degrees) * Mathf::Deg2Rad); }
}  // namespace

Quaternion CharacterJoint::FrameRotation() const {
    // Bullet's cone: twist about the frame's x, swing1 about its z, swing2 about its y.
    const Vector3 x = UnitAxis();
    Vector3 z = swingAxis - x * Vector3::Dot(swingAxis, x);
    z = z.magnitude() > 1e-6f ? z.normalized() : Across(x);
    const Vector3 y = Vector3::Cross(z, x);
    return FromAxes(x, y, z);
}

ConstraintPtr CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                    const btTransform& inA,
                                                                    const btTransform& inB) const {
    return ConstraintPtr(new btConeTwistConstraint(a, b, inA, inB));
}

void CharacterJoint::ApplyLimits(btTypedConstraint& constraint) const {
    auto& cone = static_cast<btConeTwistConstraint&>(constraint);
    const float bias = Mathf::Clamp(limitStiffness, 0.0f, 1.0f);
    cone.setLimit(Span(swing1Limit), Span(swing2Limit), Span(twistLimit), 1.0f, bias, 1.0f);
}

}  // namespace engine

/*
 * Fixes the frame a joint holds and enters the joint in the physics world. Enabling records the
 * anchor and axes once in each body's space, so that both records describe one world frame at that
 * moment; the world later compares the fields with that record through RestFieldsChanged. Derived
 * types supply the frame's rotation, built with the axis helpers here.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ConstraintDeleter::operator()(btTypedConstraint* c) const { delete c; }

Joint::~Joint() {
    // The world is looked up with Find, which may give null, unlike the Get in OnEnable.
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveJoint(*this);
}

Rigidbody* Joint::body() const { return GetComponent<Rigidbody>(); }

Vector3 Joint::UnitAxis() const {
    float length = axis.magnitude();
    return length > 1e-6f ? axis / length : Vector3{1, 0, 0};
}

Vector3 Joint::Across(Vector3 unit) {
    // Against the world axis it leans on least.
    Vector3 other = std::fabs(unit.x) < 0.6f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    // The cross product stays well away from zero: below 0.6 in x its length is over 0.8,
    // otherwise y is at most 0.8 and the length at least 0.6.
    return Vector3::Cross(unit, other).normalized();
}

Quaternion Joint::FromAxes(Vector3 x, Vector3 y, Vector3 z) {
    // btMatrix3x3 takes its values row by row, so the three axes become the columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    basis.getRotation(q);
    return Quaternion{q.x(), q.y(), q.z(), q.w()}.normalized();
}

void Joint::OnEnable() {
    // The pose is taken first, so the world never receives a joint with an unset frame.
    TakeRestPose();
    if (!body()) Log::Warning("Physics: " + typeName() + " on '" + name() + "' has no Rigidbody to hold");
    PhysicsWorld::Get().AddJoint(*this);
}

bool Joint::RestFieldsChanged() const {
    // A changed axis shows up through FrameRotation, which is worked out afresh and compared with
    // the stored one.
    return anchor != restAnchor_ || connectedBody.get() != restConnectedField_.get() || FrameRotation() != ownRotation_;
}

void Joint::TakeRestPose() {
    restAnchor_ = anchor;
    // Keeps the field as given, even if it is rejected below; otherwise RestFieldsChanged would
    // report a change every time.
    restConnectedField_ = connectedBody;
    const Transform* own = transform();
    const Quaternion ownRotation = own->rotation();
    const Vector3 worldAnchor = own->TransformPoint(anchor);
    const Quaternion frame = FrameRotation();
    ownPosition_ = Quaternion::Inverse(ownRotation) * (worldAnchor - own->position());
    ownRotation_ = frame;
    Rigidbody* other = connectedBody.get();
    if (other && other->gameObject() == gameObject()) {
        Log::Error("Physics: " + typeName() + " on '" + name() + "' is connected to its own body; it holds it to the world");
        other = nullptr;
    }
    hasConnected_ = other != nullptr;
    enabledConnected_ = other;
    if (other) {
        const Transform* t = other->transform();
        const Quaternion inverse = Quaternion::Inverse(t->rotation());
        restPosition_ = inverse * (worldAnchor - t->position());
        // Own frame to world, then into the other body: about one shared axis, 30 degrees here and
        // 10 there store 20, so the joint starts at angle zero.
        restRotation_ = inverse * ownRotation * frame;
    } else {
        restPosition_ = worldAnchor;
        restRotation_ = ownRotation * frame;
    }
}

void Joint::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveJoint(*this);
}

}  // namespace engine

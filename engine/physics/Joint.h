#pragma once
// The base of the joints that hold a body to another body (or to the world). A joint sits on
// an object with a Rigidbody and names the other body in connectedBody; with none it holds
// its body to the world where it stands. It keeps the two as they lie relative to each other
// when the joint is enabled: that is its rest pose, the anchor stays where it was on both
// bodies, and the limits of the joint types are angles away from the rest pose. Bodies moved
// after that (a ragdoll put into a pose) are pulled back within the limits by the next steps.
//
// The world builds the joint once both bodies are in it, drops it while either is disabled
// and builds it again when they return. Joined bodies do not collide with each other unless
// enableCollision is set. A change of the anchor, the axes or the connected body takes a new
// rest pose (from the poses at the next step); limit changes apply at the next step.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRigidBody;
class btTypedConstraint;
class btTransform;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// Frees a Bullet constraint (defined where Bullet's types are complete).
struct ConstraintDeleter {
    void operator()(btTypedConstraint* c) const;
};
using ConstraintPtr = std::unique_ptr<btTypedConstraint, ConstraintDeleter>;

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;  // null: the world
    Vector3 anchor;                // (m) in this object's local space: the point both bodies keep
    Vector3 axis{1, 0, 0};         // in this object's local space; its meaning is the joint type's
    bool enableCollision = false;  // the two joined bodies collide with each other
    // (N·m) torque the joint resists turning with, as a stiff joint does; 0 turns freely.
    // A little lets a resting ragdoll settle instead of rocking on its contacts.
    float friction = 0;

    ~Joint() override;

    // The body on this object (null when it has none).
    Rigidbody* body() const;
    // Where the anchor sits on the connected body, in that object's local space (in the
    // world with no connected body), as fixed when the joint was enabled.
    Vector3 connectedAnchor() const { return restPosition_; }
    // The joint holds in the world now (both of its bodies are there).
    bool IsHolding() const { return constraint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    template <typename F> static void Reflect(F& f) {
        f("connectedBody", &Joint::connectedBody);
        f("anchor", &Joint::anchor);
        f("axis", &Joint::axis);
        f("enableCollision", &Joint::enableCollision);
        f("friction", &Joint::friction);
    }

protected:
    // The joint's frame in this object's space, turned so its axes are those the joint type
    // limits about (the frame's origin is the anchor).
    virtual Quaternion FrameRotation() const = 0;
    // A constraint between a (this body) and b (the connected one, or Bullet's fixed body),
    // with the shared frame given in each body's own frame.
    virtual ConstraintPtr CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                                                                const btTransform& inB) const = 0;
    // Brings the constraint's limits in line with the fields.
    virtual void ApplyLimits(btTypedConstraint& constraint) const = 0;
    btTypedConstraint* constraint() const { return constraint_.get(); }

    // The unit axis, or x when it has no length.
    Vector3 UnitAxis() const;
    // A unit vector across `unit` (any one).
    static Vector3 Across(Vector3 unit);
    // The rotation taking x, y, z to these three (a right-handed unit frame).
    static Quaternion FromAxes(Vector3 x, Vector3 y, Vector3 z);

private:
    friend class PhysicsWorld;

    // Takes the rest pose from the objects' poses now.
    void TakeRestPose();
    // The fields the rest pose was taken from have changed since.
    bool RestFieldsChanged() const;

    // Taken when enabled: the frame on this object and on the connected one (or the world),
    // in each object's unscaled local space.
    Vector3 restAnchor_;                // the anchor field when taken
    Ref<Rigidbody> restConnectedField_;  // connectedBody when taken
    Vector3 ownPosition_, restPosition_;
    Quaternion ownRotation_, restRotation_;
    bool hasConnected_ = false;        // a connected body was named when enabled
    Ref<Rigidbody> enabledConnected_;  // that body
    bool registered_ = false;

    // World-owned while built: the constraint, the bodies it joins and their centres of mass
    // at that time (a later change rebuilds it).
    ConstraintPtr constraint_;
    Rigidbody* builtBody_ = nullptr;
    Rigidbody* builtConnected_ = nullptr;
    Vector3 builtCom_, builtConnectedCom_;
};

}  // namespace engine

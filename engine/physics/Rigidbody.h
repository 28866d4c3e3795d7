#pragma once
// A moving body: the compound of the colliders on its object and children. Its settings are
// plain fields, read by the world at every step (and by the methods here), so game code may
// write them at any time. Poses are written to the transform after each step; moving the
// transform from code teleports the body (a kinematic body is driven there).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class WheelCollider;
class PhysicsWorld;
class KinematicMotionState;

class Rigidbody : public Component {
public:
    float mass = 1.0f;           // (kg), more than 0
    float drag = 0.0f;           // linear: v <- v / (1 + drag·dt) each step (1/s)
    float angularDrag = 0.05f;   // angular: w <- w / (1 + angularDrag·dt) each step (1/s)
    bool useGravity = true;
    bool isKinematic = false;    // moved by its transform or MovePosition, pushes others
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.0f;  // (rad/s)
    float sleepThreshold = 0.005f;    // kinetic energy per mass below which it may sleep (J/kg)
    // Local-space centre of mass. Computed from the colliders until code sets it; from then
    // on kept as set, also when colliders change, until ResetCenterOfMass.
    Vector3 centerOfMass;

    Rigidbody();
    ~Rigidbody() override;

    Vector3 velocity() const;                  // of the centre of mass (m/s)
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;           // world axis times rate (rad/s)
    void SetAngularVelocity(Vector3 w);
    Vector3 position() const;                  // the body's pose (its object's origin)
    Quaternion rotation() const;
    void SetPosition(Vector3 p);               // teleports
    void SetRotation(Quaternion r);
    Vector3 worldCenterOfMass() const;
    void ResetCenterOfMass();
    Vector3 inertiaTensor() const;             // principal moments in local axes (kg·m²)
    // Velocity of a world point moving with the body (m/s).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    // The same from the velocities before the last step (impact speeds of contacts).
    Vector3 PreStepPointVelocity(Vector3 worldPoint) const;

    // Forces and torques in world space (AddRelative*: in the body's local space), gathered
    // and applied at the next step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

    // Kinematic: reach this pose by the end of the next step (pushing what is in the way).
    // Dynamic: moved there at the next step, keeping its velocity.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion r);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    template <typename F> static void Reflect(F& f) {
        f("mass", &Rigidbody::mass);
        f("drag", &Rigidbody::drag);
        f("angularDrag", &Rigidbody::angularDrag);
        f("useGravity", &Rigidbody::useGravity);
        f("isKinematic", &Rigidbody::isKinematic);
        f("interpolation", &Rigidbody::interpolation);
        f("constraints", &Rigidbody::constraints);
        f("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
        f("sleepThreshold", &Rigidbody::sleepThreshold);
    }

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    friend class ContactTracker;

    struct Applied {
        float mass = -1;
        bool useGravity = true, isKinematic = false;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        Vector3 centerOfMass;
        float sleepThreshold = -1;
    };
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };

    // Brings Bullet in line with the fields (cheap when nothing changed).
    void Sync() const;
    void SyncNow();
    void RebuildMass();
    void ApplyPending(float dt);
    void ApplyDrag(float dt);
    void ReadPose(Pose& out) const;
    void WritePose(const Pose& pose);
    void RecordVersions();
    // Neither its transform nor a collider's moved since the world last wrote them.
    bool Untouched() const;
    void SetBodyPose(const Pose& pose);
    void AddToWorld(btDiscreteDynamicsWorld& world);
    Vector3 FactorLinear(Vector3 v) const;
    Vector3 FactorAngular(Vector3 w) const;

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<KinematicMotionState> motion_;
    std::vector<Collider*> colliders_;
    std::vector<WheelCollider*> wheels_;
    Applied applied_;
    bool comSet_ = false;       // code set the centre of mass
    bool massDirty_ = true;     // colliders changed
    bool registered_ = false;
    // Gathered until the next step: linear and angular velocity changes that depend on the
    // step length (per second) and those that do not.
    Vector3 forceAcc_, accelAcc_, impulseAcc_, dvAcc_;
    Vector3 torqueAcc_, angAccelAcc_, angImpulseAcc_, dwAcc_;
    bool hasPending_ = false;
    // Code pushed the body at this step (a force, torque or impulse changed its velocity):
    // its wheels stop holding it at rest.
    bool pushed_ = false;
    bool hasMove_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    Pose previous_, current_;
    Vector3 preStepVelocity_, preStepAngular_;  // before the last step, for impact speeds   // the last two step poses, for interpolation
    std::uint64_t seenVersion_ = ~0ull;
    int seenLayer_ = -1;
};

}  // namespace engine

#pragma once
// A ray-cast suspension wheel with slip-based tyre forces, driven by the body it belongs to
// (the nearest Rigidbody on its object or above). Each step: a ray along the collider's down
// axis finds the ground; a spring and damper give the load, which holds the sprung mass at
// the target position whatever the stiffness; forward and sideways slips read off the
// friction curves give the tyre forces; motor, brake and road torques spin the wheel.
// The wheels of a body at rest hold it still instead of letting it creep: once a wheel has
// been below 0.2 m/s for a second, on that axis the curve force gives way to an impulse after
// each sub-step that cancels the velocity at the contact, within K·EV·N·h. A braked wheel that
// the brake has locked holds at once below that speed (a locked tyre at rest grips like a
// static contact; the curve, a sliding law, would let it creep down a slope for the whole
// second). The hold belongs to the body's wheels together: while any of them is driven (its
// motor stronger than its brake), none holds, and a push on the body (a force, torque or
// impulse from code) ends the waiting holds of all of them. Otherwise an undriven wheel that
// had come to rest would hold the body against the driven one as if it were braked.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

class WheelCollider : public Component {
public:
    Vector3 center;                   // wheel centre at full compression, local space (m)
    float radius = 0.5f;              // (m)
    float mass = 20.0f;               // (kg), for the spin inertia ½·m·r²
    float wheelDampingRate = 0.25f;   // spin damping (N·m·s)
    float suspensionDistance = 0.3f;  // travel (m)
    float forceAppPointDistance = 0;  // where the forces act, up from the rest point (m)
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::Forward();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::Sideways();
    float motorTorque = 0;            // positive drives forward (N·m)
    float brakeTorque = 0;            // 0 or more (N·m)
    float steerAngle = 0;             // about the collider's up axis, positive to the right (degrees)
    LayerMask layerMask;              // what the ground ray hits

    // Spin rate, positive rolling forward (revolutions per minute).
    float rpm() const;
    bool isGrounded() const { return grounded_; }
    // The last step's contact; false in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Centre and rotation of the visual wheel (steer and spin included).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Share of the body's mass this wheel carries (kg).
    float sprungMass() const { return sprungMass_; }
    // Suspension compression from full extension (m).
    float compression() const { return suspensionDistance - extension_; }
    Rigidbody* attachedRigidbody() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

    template <typename F> static void Reflect(F& f) {
        f("center", &WheelCollider::center);
        f("radius", &WheelCollider::radius);
        f("mass", &WheelCollider::mass);
        f("wheelDampingRate", &WheelCollider::wheelDampingRate);
        f("suspensionDistance", &WheelCollider::suspensionDistance);
        f("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
        f("suspensionSpring", &WheelCollider::suspensionSpring);
        f("forwardFriction", &WheelCollider::forwardFriction);
        f("sidewaysFriction", &WheelCollider::sidewaysFriction);
        f("motorTorque", &WheelCollider::motorTorque);
        f("brakeTorque", &WheelCollider::brakeTorque);
        f("steerAngle", &WheelCollider::steerAngle);
        f("layerMask", &WheelCollider::layerMask);
    }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // One fixed step of the model, from the world's pre-tick: the wheels of a body take
    // their sub-steps together, so that each sees what the others did to the body. Within a
    // sub-step all wheels read the body first and push it after: forces that act at once,
    // not one wheel's push felt by the next as a spurious pitch rate.
    // driven: a wheel of the body has more motor torque than brake; pushed: code pushed the
    // body this step.
    void BeginStep(float dt, Vector3 gravity, bool driven, bool pushed);
    void SubStep(float h);
    void ApplySubStep(float h);
    // At rest: the curve force on a held axis is replaced by an impulse that cancels the axis
    // velocity at the contact, within K·EV·N·h; the world runs a few passes over the wheels
    // after each sub-step.
    void Hold(float h);
    void EndStep(float dt);
    float HoldResponse(Vector3 dir) const;
    float ForwardSpeed() const;  // along the ground this step (m/s), 0 in the air
    void CastRay();
    void UpdateSprungMass();
    // Returns the road force used (less than asked for when the spin reaches rolling speed).
    float Spin(float h, float roadForce, float rollTarget);
    float SpinInertia() const { return 0.5f * mass * radius * radius; }

    Rigidbody* body_ = nullptr;
    bool registered_ = false;
    bool grounded_ = false;
    float extension_ = 0.3f;   // current suspension extension (m)
    float omega_ = 0;          // spin rate (rad/s)
    float spinAngle_ = 0;      // (degrees)
    float sprungMass_ = 0;     // (kg)
    float slowTime_[2] = {0, 0};  // seconds each axis has been slow, the body undriven and unpushed
    WheelHit hit_;
    Vector3 groundVelocity_;
    Rigidbody* groundBody_ = nullptr;
    struct StepState {
        bool active = false, moving = false, weighted = false, holdF = false, holdS = false;
        Vector3 gravity, f, s, app, impulse;
        float x = 0, x0 = 0, floorSpeed = 0, load = 0, slipF = 0, slipS = 0;
        float held[2] = {0, 0};  // hold impulse so far this sub-step, forward and sideways (N·s)
        Rigidbody* ground = nullptr;
    };
    StepState step_;
    // Pose of the collider this step.
    Vector3 p0_, up_;
    Quaternion rotation_;
};

}  // namespace engine

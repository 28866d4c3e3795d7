#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Slip denominators: low under torque so that a driven or braked wheel grips at once,
// high when rolling free so that small speed differences do not chatter (m/s).
constexpr float kSlipFloorTorque = 0.1f;
constexpr float kSlipFloorFree = 4.0f;
constexpr float kSidewaysFloor = 1.0f;
// The hold at rest: speed under which an axis counts as stopped, and for how long.
constexpr float kHoldSpeed = 0.2f;
constexpr float kHoldDelay = 1.0f;

float SignOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// The share of the body's mass each wheel carries: the lever rule for two wheels, the
// least-squares split that balances the centre of mass for more.
void SprungMasses(const Rigidbody& rb, float* out, const Vector3* local, int n) {
    const float m = rb.mass;
    if (n == 1) {
        out[0] = m;
        return;
    }
    if (n == 2) {
        Vector3 d{local[1].x - local[0].x, 0, local[1].z - local[0].z};
        float len2 = d.sqrMagnitude();
        float t = len2 > 1e-8f ? Mathf::Clamp01(Vector3::Dot(Vector3{-local[0].x, 0, -local[0].z}, d) / len2) : 0.5f;
        out[0] = m * (1 - t);
        out[1] = m * t;
        return;
    }
    // Minimise the sum of squares subject to sum = m and balanced moments about x and z.
    double a[3][3] = {}, b[3] = {m, 0, 0};
    for (int i = 0; i < n; ++i) {
        double row[3] = {1, local[i].x, local[i].z};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) a[r][c] += row[r] * row[c];
    }
    double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                 a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (std::fabs(det) < 1e-9) {
        for (int i = 0; i < n; ++i) out[i] = m / static_cast<float>(n);
        return;
    }
    // Cramer's rule for the multipliers.
    auto solve = [&](int col) {
        double t[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) t[r][c] = c == col ? b[r] : a[r][c];
        return (t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) - t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
                t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0])) / det;
    };
    double l0 = solve(0), l1 = solve(1), l2 = solve(2);
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        out[i] = std::max(0.0f, static_cast<float>(l0 + l1 * local[i].x + l2 * local[i].z));
        sum += out[i];
    }
    for (int i = 0; i < n; ++i) out[i] = sum > 0 ? out[i] * m / sum : m / static_cast<float>(n);
}

}  // namespace

void WheelCollider::OnEnable() {
    extension_ = suspensionDistance;
    PhysicsWorld::Get().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveWheel(*this);
    grounded_ = false;
}

float WheelCollider::rpm() const { return omega_ * 60.0f / (2.0f * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    Quaternion r = t->rotation();
    Vector3 up = r * Vector3::up();
    position = t->TransformPoint(center) - up * extension_;
    rotation = r * Quaternion::AngleAxis(steerAngle, Vector3::up()) * Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

void WheelCollider::CastRay() {
    const Transform* t = transform();
    rotation_ = t->rotation();
    up_ = rotation_ * Vector3::up();
    p0_ = t->TransformPoint(center);
    groundBody_ = nullptr;
    groundVelocity_ = Vector3::zero();
    const float r = std::max(radius, 1e-4f);
    const float travel = std::max(suspensionDistance, 0.0f);
    RaycastHit ray;
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world || !world->Raycast(p0_ + up_ * r, -up_, travel + 2 * r, ray, layerMask,
                                  QueryTriggerInteraction::Ignore, body_)) {
        grounded_ = false;
        extension_ = travel;
        hit_ = WheelHit{};
        return;
    }
    grounded_ = true;
    extension_ = std::clamp(ray.distance - 2 * r, 0.0f, travel);
    hit_.point = ray.point;
    hit_.normal = ray.normal;
    hit_.collider = ray.collider;
    groundBody_ = ray.collider->attachedRigidbody();
    if (groundBody_) groundVelocity_ = groundBody_->GetPointVelocity(ray.point);
}

float WheelCollider::Spin(float h, float roadForce, float rollTarget) {
    const float I = std::max(SpinInertia(), 1e-6f);
    const float r = std::max(radius, 1e-4f);
    const float brake = std::max(brakeTorque, 0.0f);
    float w = omega_ + h / I * (motorTorque - wheelDampingRate * omega_);
    float road = -h / I * r * roadForce;
    // A brake that can hold the wheel against all of it keeps the wheel locked, and the tyre
    // slides with all its grip (the rolling-speed limit below would leave a slow locked tyre
    // the grip of a free wheel's inertia, and a braked body would creep down a slope).
    if (brake > 0 && std::fabs(w + road) * I / h <= brake) {
        omega_ = 0;
        return roadForce;
    }
    // The road torque is stiff: it may bring the spin to rolling speed, never past it. The
    // road then pushes only as hard as that takes, so the body and the wheel exchange the
    // same impulse (a clamp that kept the full force would brake the body for nothing).
    if (road != 0 && (w - rollTarget) * (w + road - rollTarget) < 0) {
        roadForce *= (rollTarget - w) / road;
        w = rollTarget;
    } else {
        w += road;
    }
    if (std::fabs(w) * I / h <= brake)
        w = 0;
    else
        w -= SignOf(w) * brake * h / I;
    omega_ = w;
    return roadForce;
}

void WheelCollider::UpdateSprungMass() {
    Rigidbody& rb = *body_;
    int n = 0, self = 0;
    Vector3 local[8];
    float share[8];
    Quaternion inv = Quaternion::Inverse(rb.rotation());
    Vector3 com = rb.worldCenterOfMass();
    for (WheelCollider* w : rb.wheels_) {
        if (!w->isActiveAndEnabled() || n == 8) continue;
        if (w == this) self = n;
        local[n++] = inv * (w->transform()->TransformPoint(w->center) - com);
    }
    if (n == 0) {
        sprungMass_ = rb.mass;
        return;
    }
    SprungMasses(rb, share, local, n);
    sprungMass_ = share[self];
}

void WheelCollider::BeginStep(float dt, Vector3 gravity, bool driven, bool pushed) {
    Rigidbody& rb = *body_;
    btRigidBody* b = rb.body_.get();
    if (motorTorque != 0 && !rb.isKinematic) b->activate(true);
    CastRay();
    UpdateSprungMass();
    step_ = StepState{};
    step_.moving = b->isActive() && !rb.isKinematic;
    step_.weighted = step_.moving && rb.useGravity;
    step_.gravity = gravity;
    if (!grounded_ || !step_.moving) {
        // In the air: weight, spin-up under the motor and damping only.
        if (step_.weighted) b->applyCentralImpulse(bt::To(gravity * (sprungMass_ * dt)));
        if (!grounded_) {
            Spin(dt, 0, omega_);
            slowTime_[0] = slowTime_[1] = 0;
        }
        step_.active = false;
        return;
    }
    step_.active = true;
    const Vector3 u = up_;
    const Vector3 n = hit_.normal;
    const float D = std::max(suspensionDistance, 0.0f);
    const float tp = Mathf::Clamp01(suspensionSpring.targetPosition);
    const float r = std::max(radius, 1e-4f);
    step_.x = D - extension_;
    step_.x0 = tp * D;
    Vector3 heading = Quaternion::AngleAxis(steerAngle, u) * (rotation_ * Vector3::forward());
    step_.f = Vector3::ProjectOnPlane(heading, n).normalized();
    step_.s = Vector3::Cross(n, step_.f).normalized();
    step_.app = p0_ - u * ((1 - tp) * D + r) + u * forceAppPointDistance;
    step_.floorSpeed = (motorTorque != 0 || brakeTorque > 0) ? kSlipFloorTorque : kSlipFloorFree;
    step_.ground = groundBody_ && !groundBody_->isKinematic && groundBody_ != body_ ? groundBody_ : nullptr;
    Vector3 v0 = rb.GetPointVelocity(hit_.point) - groundVelocity_;
    float vf0 = Vector3::Dot(v0, step_.f), vs0 = Vector3::Dot(v0, step_.s);
    for (int axis = 0; axis < 2; ++axis) {
        float speed = std::fabs(axis == 0 ? vf0 : vs0);
        if (speed < kHoldSpeed && !driven && !pushed)
            slowTime_[axis] += dt;
        else
            slowTime_[axis] = 0;
    }
    // A locked, braked tyre that has all but stopped holds at once: it grips like a static
    // contact, where the slip curve (a sliding law) would let the body creep down a slope
    // for the whole delay. A push does not free it (the grip bound is what a push must
    // overcome); a driven wheel on the body does.
    const bool lockedStill = omega_ == 0 && brakeTorque > 0 && !driven && std::fabs(vf0) < kHoldSpeed;
    step_.holdF = slowTime_[0] >= kHoldDelay || lockedStill;
    step_.holdS = slowTime_[1] >= kHoldDelay;
}

float WheelCollider::ForwardSpeed() const {
    if (!step_.active) return 0;
    return Vector3::Dot(body_->GetPointVelocity(hit_.point) - groundVelocity_, step_.f);
}

void WheelCollider::SubStep(float h) {
    if (!step_.active) return;
    Rigidbody& rb = *body_;
    const Vector3 u = up_, n = hit_.normal, P = hit_.point, f = step_.f, s = step_.s;
    const float r = std::max(radius, 1e-4f);
    Vector3 v = rb.GetPointVelocity(P) - groundVelocity_;
    float xdot = -Vector3::Dot(v, u);
    float spring = std::max(0.0f, sprungMass_ * step_.gravity.magnitude() +
                                      suspensionSpring.spring * (step_.x - step_.x0) + suspensionSpring.damper * xdot);
    step_.load = spring * std::max(0.0f, Vector3::Dot(n, u));
    float vf = Vector3::Dot(v, f), vs = Vector3::Dot(v, s);
    step_.slipF = (vf - omega_ * r) / std::max(std::fabs(vf), step_.floorSpeed);
    step_.slipS = std::atan(vs / std::max(std::fabs(vf), kSidewaysFloor));
    float fx = step_.holdF ? 0.0f : -SignOf(step_.slipF) * forwardFriction.Evaluate(step_.slipF) * step_.load;
    float fy = step_.holdS ? 0.0f : -SignOf(step_.slipS) * sidewaysFriction.Evaluate(step_.slipS) * step_.load;
    if (step_.holdF)
        omega_ = 0;
    else
        fx = Spin(h, fx, vf / r);
    step_.impulse = (n * step_.load + f * fx + s * fy) * h;
    step_.held[0] = step_.held[1] = 0;
}

void WheelCollider::ApplySubStep(float h) {
    if (!step_.active) return;
    btRigidBody* b = body_->body_.get();
    const btVector3 appRel = bt::To(step_.app) - b->getWorldTransform().getOrigin();
    // Weight and suspension come from the same sub-step, so at rest they cancel exactly.
    if (step_.weighted) b->applyCentralImpulse(bt::To(step_.gravity * (sprungMass_ * h)));
    b->applyImpulse(bt::To(step_.impulse), appRel);
    if (Rigidbody* g = step_.ground)
        g->body_->applyImpulse(bt::To(-step_.impulse), bt::To(hit_.point) - g->body_->getWorldTransform().getOrigin());
}

float WheelCollider::HoldResponse(Vector3 dir) const {
    // Change of the axis velocity at P per unit impulse at the application point, on this
    // body and on a dynamic ground body (pushed the other way).
    auto response = [&](const btRigidBody& b, Vector3 at) {
        const btVector3 d = bt::To(dir);
        const btVector3 rA = bt::To(at) - b.getWorldTransform().getOrigin();
        const btVector3 rP = bt::To(hit_.point) - b.getWorldTransform().getOrigin();
        btVector3 dv = d * b.getLinearFactor() * b.getInvMass();
        btVector3 dw = (b.getInvInertiaTensorWorld() * rA.cross(d)) * b.getAngularFactor();
        return static_cast<float>((dv + dw.cross(rP)).dot(d));
    };
    float k = response(*body_->body_, step_.app);
    if (const Rigidbody* g = step_.ground) k += response(*g->body_, hit_.point);
    return k;
}

void WheelCollider::Hold(float h) {
    if (!step_.active || !(step_.holdF || step_.holdS)) return;
    // One pass of a small sequential solve over the body's wheels: each pushes to cancel the
    // axis velocity at its contact as the others left it, the sum within grip.
    btRigidBody* b = body_->body_.get();
    const btVector3 appRel = bt::To(step_.app) - b->getWorldTransform().getOrigin();
    auto hold = [&](int axis, Vector3 dir, const WheelFrictionCurve& curve) {
        const float k = HoldResponse(dir);
        if (!(k > 0)) return;
        Vector3 v = body_->GetPointVelocity(hit_.point) - groundVelocity_;
        if (Rigidbody* g = step_.ground) v = body_->GetPointVelocity(hit_.point) - g->GetPointVelocity(hit_.point);
        const float limit = std::max(0.0f, curve.stiffness * curve.extremumValue) * step_.load * h;
        const float before = step_.held[axis];
        step_.held[axis] = Mathf::Clamp(before - Vector3::Dot(v, dir) / k, -limit, limit);
        const float j = step_.held[axis] - before;
        if (j == 0) return;
        b->applyImpulse(bt::To(dir * j), appRel);
        if (Rigidbody* g = step_.ground)
            g->body_->applyImpulse(bt::To(dir * -j), bt::To(hit_.point) - g->body_->getWorldTransform().getOrigin());
    };
    if (step_.holdF) hold(0, step_.f, forwardFriction);
    if (step_.holdS) hold(1, step_.s, sidewaysFriction);
}

void WheelCollider::EndStep(float dt) {
    if (step_.active) {
        hit_.force = step_.load;
        hit_.forwardDir = step_.f;
        hit_.sidewaysDir = step_.s;
        hit_.forwardSlip = step_.slipF;
        hit_.sidewaysSlip = step_.slipS;
    }
    groundBody_ = nullptr;
    step_.ground = nullptr;
    spinAngle_ = Mathf::Repeat(spinAngle_ + omega_ * dt * Mathf::Rad2Deg, 360.0f);
}

}  // namespace engine

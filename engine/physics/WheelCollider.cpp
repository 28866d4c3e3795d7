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

// Below this forward speed a step is split in three (m/s).
constexpr float kSubStepSpeed = 5.0f;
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
void SprungMasses(const std::vector<WheelCollider*>& wheels, const Rigidbody& rb, float* out,
                  const Vector3* local, int n) {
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
    (void)wheels;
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

void WheelCollider::Step(float dt, Vector3 gravity) {
    Rigidbody& rb = *body_;
    btRigidBody* b = rb.body_.get();
    if (motorTorque != 0 && !rb.isKinematic) b->activate(true);
    CastRay();
    const bool moving = b->isActive() && !rb.isKinematic;
    const float I = std::max(SpinInertia(), 1e-6f);
    const float r = std::max(radius, 1e-4f);
    const float brake = std::max(brakeTorque, 0.0f);

    // Sprung mass from where the body's wheels sit around its centre of mass.
    {
        const auto& wheels = rb.wheels_;
        int n = 0, self = 0;
        Vector3 local[8];
        float share[8];
        Quaternion inv = Quaternion::Inverse(rb.rotation());
        Vector3 com = rb.worldCenterOfMass();
        for (WheelCollider* w : wheels) {
            if (!w->isActiveAndEnabled() || n == 8) continue;
            if (w == this) self = n;
            local[n++] = inv * (w->transform()->TransformPoint(w->center) - com);
        }
        if (n > 0) {
            SprungMasses(wheels, rb, share, local, n);
            sprungMass_ = share[self];
        } else {
            sprungMass_ = rb.mass;
        }
    }

    auto spin = [&](float h, float roadForce, float rollTarget) {
        float w = omega_ + h / I * (motorTorque - wheelDampingRate * omega_);
        float road = -h / I * r * roadForce;
        // The road torque is stiff: it may bring the spin to rolling speed, never past it.
        if (road != 0 && (w - rollTarget) * (w + road - rollTarget) < 0)
            w = rollTarget;
        else
            w += road;
        if (std::fabs(w) * I / h <= brake)
            w = 0;
        else
            w -= SignOf(w) * brake * h / I;
        omega_ = w;
    };

    if (!grounded_ || !moving) {
        if (!grounded_) {
            spin(dt, 0, omega_);
            slowTime_[0] = slowTime_[1] = 0;
        }
        spinAngle_ = Mathf::Repeat(spinAngle_ + omega_ * dt * Mathf::Rad2Deg, 360.0f);
        return;
    }

    const Vector3 u = up_;
    const Vector3 n = hit_.normal;
    const Vector3 P = hit_.point;
    const float D = std::max(suspensionDistance, 0.0f);
    const float tp = Mathf::Clamp01(suspensionSpring.targetPosition);
    const float x = D - extension_;
    const float x0 = tp * D;
    const float g = gravity.magnitude();
    Vector3 heading = Quaternion::AngleAxis(steerAngle, u) * (rotation_ * Vector3::forward());
    Vector3 f = Vector3::ProjectOnPlane(heading, n).normalized();
    Vector3 s = Vector3::Cross(n, f).normalized();
    const Vector3 app = p0_ - u * ((1 - tp) * D + r) + u * forceAppPointDistance;
    const btVector3 appRel = bt::To(app) - b->getWorldTransform().getOrigin();
    const float floorSpeed = (motorTorque != 0 || brake > 0) ? kSlipFloorTorque : kSlipFloorFree;
    Rigidbody* ground = groundBody_ && !groundBody_->isKinematic && groundBody_ != body_ ? groundBody_ : nullptr;

    auto relVelocity = [&]() { return rb.GetPointVelocity(P) - groundVelocity_; };
    Vector3 v0 = relVelocity();
    float vf0 = Vector3::Dot(v0, f), vs0 = Vector3::Dot(v0, s);
    for (int axis = 0; axis < 2; ++axis) {
        float speed = std::fabs(axis == 0 ? vf0 : vs0);
        if (speed < kHoldSpeed && motorTorque == 0)
            slowTime_[axis] += dt;
        else
            slowTime_[axis] = 0;
    }
    const bool holdF = slowTime_[0] >= kHoldDelay;
    const bool holdS = slowTime_[1] >= kHoldDelay;

    const int steps = std::fabs(vf0) < kSubStepSpeed ? 3 : 1;
    const float h = dt / static_cast<float>(steps);
    float load = 0, slipF = 0, slipS = 0;
    for (int k = 0; k < steps; ++k) {
        Vector3 v = relVelocity();
        float xdot = -Vector3::Dot(v, u);
        float spring = std::max(0.0f, sprungMass_ * g + suspensionSpring.spring * (x - x0) + suspensionSpring.damper * xdot);
        load = spring * std::max(0.0f, Vector3::Dot(n, u));
        float vf = Vector3::Dot(v, f), vs = Vector3::Dot(v, s);
        slipF = (vf - omega_ * r) / std::max(std::fabs(vf), floorSpeed);
        slipS = std::atan(vs / std::max(std::fabs(vf), kSidewaysFloor));
        float fx = holdF ? 0.0f : -SignOf(slipF) * forwardFriction.Evaluate(slipF) * load;
        float fy = holdS ? 0.0f : -SignOf(slipS) * sidewaysFriction.Evaluate(slipS) * load;
        if (holdF)
            omega_ = 0;
        else
            spin(h, fx, vf / r);
        Vector3 impulse = (n * load + f * fx + s * fy) * h;
        b->applyImpulse(bt::To(impulse), appRel);
        if (ground) ground->body_->applyImpulse(bt::To(-impulse), bt::To(P) - ground->body_->getWorldTransform().getOrigin());
    }
    // At rest: cancel what the axis would gain this step (gravity included), within grip.
    if (holdF || holdS) {
        Vector3 v = relVelocity();
        auto hold = [&](Vector3 dir, const WheelFrictionCurve& curve) {
            float want = -sprungMass_ * (Vector3::Dot(v, dir) + Vector3::Dot(gravity, dir) * dt);
            float limit = curve.stiffness * curve.extremumValue * load * dt;
            float j = Mathf::Clamp(want, -limit, limit);
            b->applyImpulse(bt::To(dir * j), appRel);
            if (ground) ground->body_->applyImpulse(bt::To(dir * -j), bt::To(P) - ground->body_->getWorldTransform().getOrigin());
        };
        if (holdF) hold(f, forwardFriction);
        if (holdS) hold(s, sidewaysFriction);
    }
    hit_.force = load;
    hit_.forwardDir = f;
    hit_.sidewaysDir = s;
    hit_.forwardSlip = slipF;
    hit_.sidewaysSlip = slipS;
    groundBody_ = nullptr;
    spinAngle_ = Mathf::Repeat(spinAngle_ + omega_ * dt * Mathf::Rad2Deg, 360.0f);
}

}  // namespace engine

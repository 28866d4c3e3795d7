#include "tools/levels/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "ride/bike/BikeController.h"

namespace levels {

using engine::Vector3;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kLookAhead = 16.0f;    // (m) rises are looked for this far ahead
constexpr float kGapLookAhead = 40.0f; // (m) gaps this far: the run-up to a jump is long
constexpr float kGapDrop = 1.2f;       // ground this far below the course counts as a gap (m)
constexpr float kWallLookAhead = 14.0f;  // (m) ledges this far
constexpr float kWallStep = 0.25f;       // (m) between the rays that find a ledge
constexpr float kWallRise = 0.45f;       // a rise this high in one step is a ledge (m)
constexpr float kWallHighest = 2.0f;     // higher is something over the course, not a ledge (m)
constexpr float kWallTread = 1.0f;       // (m) a ledge's top reaches at least this far

// Ground height below (x, from y down); false when nothing solid is within reach.
bool GroundAt(float x, float y, float z, engine::LayerMask mask, float& height, Vector3* normal = nullptr,
              bool* moving = nullptr) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({x, y + 4.0f, z}, {0, -1, 0}, 14.0f, hit, mask, engine::QueryTriggerInteraction::Ignore))
        return false;
    height = hit.point.y;
    if (normal) *normal = hit.normal;
    if (moving) *moving = hit.rigidbody() != nullptr;
    return true;
}

float SlopeOf(Vector3 normal) { return std::atan2(-normal.x, std::max(normal.y, 1e-3f)); }

float WrapAngle(float a) {
    while (a > engine::Mathf::PI) a -= 2 * engine::Mathf::PI;
    while (a < -engine::Mathf::PI) a += 2 * engine::Mathf::PI;
    return a;
}

}  // namespace

BikeState Autopilot::Read(const BikeController& bike) {
    BikeState s;
    const engine::Transform* t = bike.transform();
    Vector3 p = t->position();
    Vector3 forward = t->rotation() * Vector3::forward();
    s.x = p.x;
    s.y = p.y;
    s.pitch = std::atan2(forward.y, forward.x);
    if (const engine::Rigidbody* body = bike.m_body.get()) {
        Vector3 v = body->velocity();
        s.vx = v.x;
        s.vy = v.y;
        s.pitchRate = body->angularVelocity().z;
    }
    s.frontGround = !bike.isFrontWheelInAir;
    s.rearGround = !bike.isRearWheelInAir;
    const engine::LayerMask mask = bike.whatToHit;

    float below = 0;
    Vector3 normal = Vector3::up();
    if (GroundAt(p.x, p.y, p.z, mask, below, &normal)) {
        s.heightAboveGround = p.y - below;
        s.groundSlope = SlopeOf(normal);
    } else {
        s.heightAboveGround = 100;
        below = p.y - 1;
    }
    // Ahead: gaps (nothing, or ground far below the line of the course) and rises.
    float last = below;
    for (float d = 1.0f; d <= kGapLookAhead; d += 1.0f) {
        float h = 0;
        bool found = GroundAt(p.x + d, std::max(p.y, last) + 3.0f, p.z, mask, h);
        if (!found || h < last - kGapDrop) {
            if (!s.gapAhead) {
                s.gapAhead = true;
                s.gapDistance = d;
            }
            continue;
        }
        if (d <= kLookAhead) s.riseAhead = std::max(s.riseAhead, h - below);
        last = h;
    }
    // A ledge ahead: the ground rises more in one short step than a wheel can climb.
    float prev = below;
    for (float d = kWallStep; d <= kWallLookAhead && !s.wallAhead; d += kWallStep) {
        float h = 0;
        bool moving = false;
        if (!GroundAt(p.x + d, std::max(p.y, prev) + 3.0f, p.z, mask, h, nullptr, &moving)) break;
        const float rise = h - prev;
        if (rise > kWallRise && rise < kWallHighest) {
            s.wallAhead = true;
            s.wallDistance = d;
            // A ledge is ground with a tread to land on; a bar or a loose body is not.
            float beyond = 0;
            s.wallIsLedge = !moving && GroundAt(p.x + d + kWallTread, h + 3.0f, p.z, mask, beyond) && beyond > h - 0.2f;
        }
        prev = h;
    }
    // Where a free flight would come down, and the slope there.
    s.landingSlope = s.groundSlope;
    if (!s.frontGround && !s.rearGround) {
        float x = p.x, y = p.y, vy = s.vy;
        const float dt = 0.05f;
        s.airTimeLeft = 40 * dt;
        for (int i = 0; i < 40; ++i) {
            x += s.vx * dt;
            vy -= kGravity * dt;
            y += vy * dt;
            float h = 0;
            Vector3 n;
            if (GroundAt(x, y, p.z, mask, h, &n) && y - h < 0.7f) {
                s.landingSlope = SlopeOf(n);
                s.airTimeLeft = static_cast<float>(i + 1) * dt;
                break;
            }
        }
    }
    return s;
}

HeldControls Autopilot::Decide(const BikeState& s, bool* jump) {
    HeldControls b;
    const bool grounded = s.frontGround || s.rearGround;
    const float speed = s.vx;

    // Speed: fast enough to clear what lies ahead, no faster than needed elsewhere.
    float target = tuning_.cruiseSpeed;
    if (s.gapAhead) target = tuning_.gapSpeed;
    else if (s.riseAhead > 0.6f) target = tuning_.cruiseSpeed + 2;
    // A ledge before the next gap is taken slowly, whatever lies beyond it.
    const bool wallFirst = s.wallAhead && (!s.gapAhead || s.wallDistance < s.gapDistance);
    if (wallFirst) target = tuning_.wallSpeed;
    if (grounded) {
        b.throttle = speed < target + 0.5f;
        b.nitro = s.gapAhead && !wallFirst && speed < target - 1.0f;
        b.brake = speed > target + 3.0f && (!s.gapAhead || wallFirst);
    } else {
        b.throttle = true;  // the rear wheel meets the ground turning
    }

    // Pitch: on the ground keep the bike along the slope, in the air line it up with the
    // ground where it will land (rear wheel a little first).
    const float want = grounded ? s.groundSlope : s.landingSlope + 0.05f;
    const float err = WrapAngle(s.pitch - want);
    const float gain = grounded ? 3.0f : 2.5f * tuning_.airGain;
    const float wantRate = std::clamp(-gain * err, -3.0f, 3.0f);
    const float u = wantRate - s.pitchRate;
    const float deadband = grounded ? 0.6f : 0.25f;
    if (u > deadband) b.leanBack = true;
    if (u < -deadband) b.leanForward = true;
    // A wheelie that grows: ease off the throttle.
    if (grounded && err > tuning_.groundPitchLimit && s.pitchRate > 0) {
        b.throttle = false;
        b.nitro = false;
    }
    // A hop off the edge of a gap (the session refuses a second one before the landing).
    // A jump up a ledge.
    if (jump) {
        *jump = grounded && s.gapAhead && tuning_.jumpAtGap > 0 && s.gapDistance <= tuning_.jumpAtGap;
        *jump = *jump || (grounded && s.wallAhead && s.wallIsLedge && tuning_.jumpAtWall > 0 &&
                          s.wallDistance <= tuning_.jumpAtWall);
    }
    Flip(s, grounded, b);
    return b;
}

void Autopilot::Flip(const BikeState& s, bool grounded, HeldControls& b) {
    if (grounded) {
        turned_ = 0;
        flipTried_ = flipping_ = false;
        lastPitch_ = s.pitch;
        return;
    }
    turned_ += WrapAngle(s.pitch - lastPitch_);
    lastPitch_ = s.pitch;
    if (!tuning_.flip) return;
    // Decided once a flight, at its start: a flip that cannot come round lands on the rider.
    if (!flipTried_) {
        flipTried_ = true;
        flipping_ = s.airTimeLeft >= tuning_.flipAirTime;
    }
    if (flipping_ && turned_ >= 2 * engine::Mathf::PI - tuning_.flipStopLead) flipping_ = false;
    if (flipping_) {
        b.leanBack = true;
        b.leanForward = false;
    }
}

}  // namespace levels

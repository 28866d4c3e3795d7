#include "tools/levels/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/GameConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "menus/MainMenu.h"
#include "ride/BikeController.h"
#include "ride/BodyTrigger.h"
#include "ride/GameManager.h"
#include "ride/controlHub.h"

namespace levels {

using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 60.0;  // (s) one ride frame
constexpr float kGravity = 9.81f;
constexpr float kLookAhead = 16.0f;    // (m) rises are looked for this far ahead
constexpr float kGapLookAhead = 40.0f; // (m) gaps this far: the run-up to a jump is long
constexpr float kGapDrop = 1.2f;       // ground this far below the course counts as a gap (m)

// Ground height below (x, from y down); false when nothing solid is within reach.
bool GroundAt(float x, float y, float z, engine::LayerMask mask, float& height, Vector3* normal = nullptr) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({x, y + 4.0f, z}, {0, -1, 0}, 14.0f, hit, mask, engine::QueryTriggerInteraction::Ignore))
        return false;
    height = hit.point.y;
    if (normal) *normal = hit.normal;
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
    // Where a free flight would come down, and the slope there.
    s.landingSlope = s.groundSlope;
    if (!s.frontGround && !s.rearGround) {
        float x = p.x, y = p.y, vy = s.vy;
        for (int i = 0; i < 40; ++i) {
            const float dt = 0.05f;
            x += s.vx * dt;
            vy -= kGravity * dt;
            y += vy * dt;
            float h = 0;
            Vector3 n;
            if (GroundAt(x, y, p.z, mask, h, &n) && y - h < 0.7f) {
                s.landingSlope = SlopeOf(n);
                break;
            }
        }
    }
    return s;
}

Buttons Autopilot::Decide(const BikeState& s) const {
    Buttons b;
    const bool grounded = s.frontGround || s.rearGround;
    const float speed = s.vx;

    // Speed: fast enough to clear what lies ahead, no faster than needed elsewhere.
    float target = tuning_.cruiseSpeed;
    if (s.gapAhead) target = tuning_.gapSpeed;
    else if (s.riseAhead > 0.6f) target = tuning_.cruiseSpeed + 2;
    if (grounded) {
        b.throttle = speed < target + 0.5f;
        b.nitro = s.gapAhead && speed < target - 1.0f;
        b.brake = speed > target + 3.0f && !s.gapAhead;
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
    if (u > deadband) b.noseUp = true;
    if (u < -deadband) b.noseDown = true;
    // A wheelie that grows: ease off the throttle.
    if (grounded && err > tuning_.groundPitchLimit && s.pitchRate > 0) {
        b.throttle = false;
        b.nitro = false;
    }
    return b;
}

void Autopilot::Apply(GameManager& session, const Buttons& b) {
    if (first_ || b.throttle != held_.throttle) session.isThrottledefine(b.throttle);
    if (first_ || b.nitro != held_.nitro) session.isNitrodefine(b.nitro);
    if (first_ || b.brake != held_.brake) session.isbrakedefine(b.brake);
    if (first_ || b.noseUp != held_.noseUp) session.isLeftdefine(b.noseUp);
    if (first_ || b.noseDown != held_.noseDown) session.isrightdefine(b.noseDown);
    held_ = b;
    first_ = false;
}

std::string RideResult::ToJson() const {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"level\": %d, \"bike\": %d, \"outcome\": \"%s\", \"clock\": %.2f, \"crashes\": %d, \"attempts\": %d, "
                  "\"stars\": %d, \"flips\": %d, \"reachedX\": %.1f, \"finishX\": %.1f%s%s%s}",
                  level, bike, outcome.c_str(), static_cast<double>(clock), crashes, attempts, stars, flips,
                  static_cast<double>(reachedX), static_cast<double>(finishX), error.empty() ? "" : ", \"error\": \"",
                  error.c_str(), error.empty() ? "" : "\"");
    return buf;
}

namespace {

// One attempt: "finished", "crashed", "timeout" or "error".
std::string Attempt(engine::Engine& engine, int level, const RideOptions& options, const AutopilotTuning& tuning,
                    RideResult& result) {
    GameManager::ResetStatics();
    MainMenu::CurrentLevel = level;
    MainMenu::CurrentBike = options.bike;
    engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
    engine.RunFrames(2, kFrame);
    GameManager* session = GameManager::instance.get();
    BikeController* bike = session && session->playerBike ? session->playerBike->GetComponent<BikeController>() : nullptr;
    if (!session || !bike || !session->complete) {
        result.error = "the level did not start (no session, bike or finish)";
        return "error";
    }
    result.finishX = session->complete->transform()->position().x;
    result.reachedX = bike->transform()->position().x;
    // Below the course (down a gap, on the pit floor) the ride cannot go on.
    float pitTop = -1e9f;
    if (engine::GameObject* pit = engine::GameObject::Find("PitFloor")) pitTop = pit->transform()->position().y + 0.5f;
    Autopilot pilot(tuning);
    const int frames = static_cast<int>(options.timeLimit / kFrame);
    for (int i = 0; i < frames; ++i) {
        if (session->isFinished || BodyTrigger::finish) break;
        if (BikeController::crashed) break;
        BikeState st = Autopilot::Read(*bike);
        Buttons bt = pilot.Decide(st);
        if (options.trace && i % 15 == 0)
            std::fprintf(stderr, "t=%.2f x=%.2f y=%.2f vx=%.2f vy=%.2f pitch=%.2f rate=%.2f g=%d%d slope=%.2f land=%.2f gap=%d@%.0f rise=%.1f | T%d N%d B%d U%d D%d V=%.2f ts=%.2f\n",
                         i * kFrame, st.x, st.y, st.vx, st.vy, st.pitch, st.pitchRate, st.frontGround, st.rearGround,
                         st.groundSlope, st.landingSlope, st.gapAhead, st.gapDistance, st.riseAhead, bt.throttle, bt.nitro,
                         bt.brake, bt.noseUp, bt.noseDown, bike->outsideControls ? bike->outsideControls->Vertical : -9.f,
                         engine::Time::timeScale());
        pilot.Apply(*session, bt);
        engine.RunFrames(1, kFrame);
        session = GameManager::instance.get();
        if (!session) {
            result.error = "the session ended without a finish";
            return "error";
        }
        result.reachedX = std::max(result.reachedX, bike->transform()->position().x);
        if (bike->transform()->position().y < pitTop + 2.0f) {
            result.clock = GameManager::currentTimer;
            return "fell";
        }
    }
    result.clock = GameManager::currentTimer;
    result.flips = session->front_flips + session->back_flips;
    if (session->isFinished || BodyTrigger::finish) {
        // The results settle the stars a moment later.
        pilot.Apply(*session, Buttons{});
        engine.RunFrames(30, kFrame);
        result.stars = GameManager::star;
        return "finished";
    }
    return BikeController::crashed ? "crashed" : "timeout";
}

}  // namespace

RideResult RideLevel(engine::Engine& engine, int level, const RideOptions& options) {
    RideResult result;
    result.level = level;
    result.bike = options.bike;
    AutopilotTuning tuning = options.tuning;
    for (int a = 0; a < std::max(1, options.attempts); ++a) {
        result.attempts = a + 1;
        result.error.clear();
        result.outcome = Attempt(engine, level, options, tuning, result);
        if (result.outcome == "finished" || result.outcome == "error") break;
        if (result.outcome == "crashed" || result.outcome == "fell") ++result.crashes;
        // A more careful rider for the next attempt.
        tuning.cruiseSpeed *= 0.85f;
        tuning.airGain *= 1.3f;
    }
    return result;
}

}  // namespace levels

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestRig.h"

namespace {

using namespace engine;
using namespace physics_rig;

// Two-wheeled rig kept upright (rolling over is not what these tests are about).
Bike UprightBike(Vector3 pos, Quaternion rot = Quaternion::identity()) {
    Bike b = MakeBike(pos, rot);
    // Only the roll axis is frozen. Pitch and yaw stay free, so load can still shift between the
    // wheels and the rig can still turn.
    b.body->constraints = RigidbodyConstraints::FreezeRotationZ;
    return b;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(WheelFrictionCurve, ValuesAndSlopesFollowTheCurve) {
    WheelFrictionCurve c = WheelFrictionCurve::Forward();  // (0.4, 1, 0.8, 0.5, 1)
    struct Case {
        float slip, value;
    };
    // The curve bends between its key points: a straight line would give 0.5 at slip 0.2, not
    // 0.625. Negative slip gives the same value as positive, and past 0.8 the value stays at 0.5.
    const Case cases[] = {{0, 0}, {0.2f, 0.625f}, {0.4f, 1}, {-0.4f, 1}, {0.6f, 0.75f}, {0.8f, 0.5f}, {3, 0.5f}};
    for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.slip), k.value, 1e-5f) << k.slip;
    // Small enough for the difference quotients to come close to the true slope, large enough not
    // to drown in float rounding.
    const float h = 1e-3f;
    EXPECT_NEAR((c.Evaluate(0.4f + h) - c.Evaluate(0.4f - h)) / (2 * h), 0, 0.01f);  // flat at the extremum
    EXPECT_NEAR(c.Evaluate(h) / h, 1 / 0.4f, 0.01f);                                  // EV/ES at the origin
    EXPECT_NEAR((c.Evaluate(0.8f + h) - c.Evaluate(0.8f - h)) / (2 * h), 0, 0.01f);   // smooth into the asymptote
    c.stiffness = 0.5f;
    EXPECT_NEAR(c.Evaluate(0.4f), 0.5f, 1e-6f);
    // Stiffness scales the value and leaves the slip axis alone: 0.625 at slip 0.2 becomes 0.3125.
    EXPECT_NEAR(c.Evaluate(0.2f), 0.3125f, 1e-6f);
}

TEST(WheelCollider, RestsAtTheTargetCompressionCarryingTheWeight) {
    Engine e;
    Ground();
    Bike b = UprightBike({0, 0.55f, 0});
    Steps(e, 50);
    // Settled, every single step (not an average) holds the target and carries the weight,
    // also after the hold at rest has taken over.
    for (int i = 0; i < 100; ++i) {
        Steps(e, 1);
        float total = 0;
        for (WheelCollider* w : {b.rear, b.front}) {
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit)) << w->name();
            EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
            EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
            total += hit.force;
            // The target is half of the 0.3 m travel, so 0.15 m, held to within half a millimetre.
            EXPECT_NEAR(w->compression(), 0.5f * 0.3f, 5e-4f) << w->name() << " step " << i;
        }
        // The two contact forces together must balance 180 * 9.81 = 1765.8 N, to within about 9 N.
        EXPECT_NEAR(total, 180 * 9.81f, 180 * 9.81f * 0.005f) << "step " << i;
    }
    EXPECT_NEAR(b.rear->sprungMass() + b.front->sprungMass(), 180, 1e-3f);
    // The centre of mass sits in the middle: equal shares.
    EXPECT_NEAR(b.rear->sprungMass(), 90, 0.5f);
}

TEST(WheelCollider, FreeRollKeepsRpmInStepWithSpeed) {
    // Both directions run, so a lost sign in the wheel speed or the slip shows up.
    for (float speed : {10.0f, -10.0f}) {
        Engine e;
        Ground();
        Bike b = UprightBike({0, 0.5f, 0});
        Steps(e, 25);
        // Launched on still wheels the rig pays a tenth of its speed to spin them up (their
        // inertia weighs 2·I/r² = 20 kg against 180): launch, let them catch up, launch again.
        b.body->SetVelocity({0, 0, speed});
        Steps(e, 25);
        b.body->SetVelocity({0, 0, speed});
        Steps(e, 100);
        float v = b.body->velocity().z;
        // Speed over circumference gives turns per second: 10 m/s over 2.2 m is 4.55, or about 273
        // rpm.
        float expectedRpm = v / (2 * Mathf::PI * 0.35f) * 60;
        for (WheelCollider* w : {b.rear, b.front}) {
            EXPECT_NEAR(w->rpm(), expectedRpm, std::fabs(expectedRpm) * 0.01f) << speed << " " << w->name();
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit));
            EXPECT_NEAR(hit.forwardSlip, 0, 0.01f);
        }
        EXPECT_GT(std::fabs(v), 9);
        // The tolerance above is relative to the rig's own speed, so this ties the sign of the
        // spin to the direction of travel as well.
        EXPECT_EQ(v < 0, b.rear->rpm() < 0);
    }
}

// Parked: braked on both wheels or on the rear alone, also with the rear's motor still on
// under the stronger brake (held, not driven), while code keeps pitching the body with a
// small torque (a push that ends the waiting holds, not a locked tyre's grip), and after
// sliding in on the locked rear wheel (a slow locked tyre grips with all the curve gives it).
TEST(WheelCollider, BrakedRigHoldsStillOnSlopes) {
    struct Case {
        float slope;
        bool frontBraked, pitched;
        float motor;   // on the rear (N·m)
        float slide;   // (m/s) down the slope at the start; then 2 s to stop before the 10 s
    };
    const Case cases[] = {{10, true, false, 0, 0},   {20, true, false, 0, 0},   {10, false, false, 0, 0},
                          {20, false, false, 0, 0},  {10, false, true, 0, 0},   {20, false, true, 0, 0},
                          {10, false, false, 400, 0}, {20, true, false, 400, 0}, {10, false, false, 0, 1}};
    for (const Case& c : cases) {
        Engine e;
        Quaternion tilt = Quaternion::Euler(-c.slope, 0, 0);  // nose up the hill
        Ground(-c.slope);
        Bike b = UprightBike(tilt * Vector3{0, 0.52f, 0}, tilt);
        b.rear->brakeTorque = 3000;
        b.rear->motorTorque = c.motor;
        if (c.frontBraked) b.front->brakeTorque = 3000;
        if (c.slide > 0) {
            Steps(e, 25);
            b.body->SetVelocity(tilt * Vector3{0, 0, -c.slide});
            Steps(e, 100);
        }
        Vector3 start = b.body->transform()->position();
        for (int i = 0; i < 500; ++i) {  // 10 s
            if (c.pitched) b.body->AddTorque(tilt * Vector3{-20, 0, 0});
            Steps(e, 1);
        }
        Vector3 moved = b.body->transform()->position() - start;
        Vector3 along = tilt * Vector3::forward();
        const std::string name = std::to_string(static_cast<int>(c.slope)) + (c.frontBraked ? " both" : " rear") +
                                 (c.pitched ? " pitched" : "") + (c.motor != 0 ? " motor on" : "") +
                                 (c.slide > 0 ? " slid in" : "");
        EXPECT_LT(std::fabs(Vector3::Dot(moved, along)), 0.01f) << name;
        EXPECT_LT(b.body->velocity().magnitude(), 0.001f) << name;
    }
}

// However long a body has stood still on its wheels, driving one of them or pushing the body
// moves it: the undriven wheel's hold at rest must not hold the body against the driven one.
TEST(WheelCollider, BodyAtRestMovesWhenDrivenOrPushed) {
    enum class Go { Drive, DriveAfterBraking, Push };
    struct Case {
        const char* name;
        float waitSeconds;
        Go go;
    };
    const Case cases[] = {
        {"driven after 1.2 s", 1.2f, Go::Drive},      {"driven after 3 s", 3, Go::Drive},
        {"driven after 10 s", 10, Go::Drive},         {"driven after braking to a stop", 3, Go::DriveAfterBraking},
        {"pushed after 3 s", 3, Go::Push},
    };
    for (const Case& c : cases) {
        Engine e;
        Ground();
        Bike b = UprightBike({0, 0.5f, 0});
        if (c.go == Go::DriveAfterBraking) {
            Steps(e, 25);
            b.body->SetVelocity({0, 0, 4});
            b.rear->brakeTorque = 3000;
        }
        Steps(e, static_cast<int>(std::lround(c.waitSeconds / kStep)));
        ASSERT_LT(b.body->velocity().magnitude(), 0.01f) << c.name;
        b.rear->brakeTorque = 0;
        const float startZ = b.body->transform()->position().z;
        for (int i = 0; i < 100; ++i) {  // 2 s
            if (c.go == Go::Push)
                b.body->AddForce({0, 0, 400});
            else
                b.rear->motorTorque = 150;
            Steps(e, 1);
        }
        EXPECT_GT(b.body->velocity().z, 1.0f) << c.name;
        EXPECT_GT(b.body->transform()->position().z - startZ, 1.0f) << c.name;
    }
}

TEST(WheelCollider, IdleRigNeitherDriftsNorJitters) {
    Engine e;
    Ground();
    Bike b = UprightBike({0, 0.5f, 0});
    Steps(e, 100);
    EXPECT_LT(b.body->velocity().magnitude(), 0.001f);
    // The reference is taken after 2 s, so the initial settling does not count as drift. Comparing
    // positions catches a slow creep that a single velocity reading could miss.
    Vector3 at2s = b.body->transform()->position();
    Steps(e, 100);
    EXPECT_LT((b.body->transform()->position() - at2s).magnitude(), 0.001f);
    EXPECT_LT(b.body->velocity().magnitude(), 0.001f);
}

TEST(WheelCollider, LargeBrakeLocksTheWheel) {
    Engine e;
    Ground();
    Bike b = UprightBike({0, 0.5f, 0});
    Steps(e, 25);
    b.body->SetVelocity({0, 0, 10});
    Steps(e, 10);
    b.rear->brakeTorque = b.front->brakeTorque = 1e5f;
    Steps(e, 3);
    for (WheelCollider* w : {b.rear, b.front}) {
        // Exact zero is meant: the brake must stop the wheel, not leave it swinging back and forth
        // around zero.
        EXPECT_EQ(w->rpm(), 0.0f) << w->name();
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // A locked wheel on a rig moving forward has a slip of exactly 1. Braking slip is
        // positive, driving slip negative.
        EXPECT_FLOAT_EQ(hit.forwardSlip, 1.0f);
    }
    Steps(e, 150);
    EXPECT_LT(b.body->velocity().magnitude(), 0.05f);  // slid to a stop
}

TEST(WheelCollider, FullThrottleFromRestStaysFiniteAndAccelerates) {
    Engine e;
    Ground();
    Bike b = UprightBike({0, 0.5f, 0});
    Steps(e, 25);
    b.rear->motorTorque = 4000;
    for (int i = 0; i < 150; ++i) {
        Steps(e, 1);
        // ASSERT ends the test at the first bad step, so the printed index tells when the numbers
        // blew up, before NaN spreads through later steps.
        ASSERT_TRUE(Finite(b.body->transform()->position())) << i;
        ASSERT_TRUE(Finite(b.body->velocity())) << i;
        ASSERT_TRUE(std::isfinite(b.rear->rpm())) << i;
    }
    EXPECT_GT(b.body->velocity().z, 3);
}

TEST(WheelCollider, MotorTorqueAcceleratesAndTheFreeWheelFollows) {
    Engine e;
    Ground();
    Bike b = UprightBike({0, 0.5f, 0});
    Steps(e, 25);
    // 150 Nm at 0.35 m pushes with about 429 N. Over 180 kg plus the wheels' 20 kg that is some
    // 2.1 m/s², or about 6 m/s after 3 s, well above the limit of 2.
    b.rear->motorTorque = 150;
    Steps(e, 150);
    float v = b.body->velocity().z;
    EXPECT_GT(v, 2);
    float rollingRpm = v / (2 * Mathf::PI * 0.35f) * 60;
    EXPECT_NEAR(b.front->rpm(), rollingRpm, rollingRpm * 0.02f);
    EXPECT_GT(b.rear->rpm(), rollingRpm);  // a driven tyre slips a little
    WheelHit hit;
    ASSERT_TRUE(b.rear->GetGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0);
}

TEST(WheelCollider, AirborneWheelsSpinUpAtTorqueOverInertiaAndDroop) {
    Engine e;
    Bike b = UprightBike({0, 100, 0});
    b.rear->motorTorque = 100;
    Steps(e, 10);
    // A solid disc, m·r²/2: 0.5 * 20 * 0.1225 = 1.225 kg·m².
    const float inertia = 0.5f * 20 * 0.35f * 0.35f;
    const float t = 0.2f;
    // 100 / 1.225 * 0.2 s is 16.3 rad/s, or about 156 rpm.
    float expected = 100 / inertia * t * 60 / (2 * Mathf::PI);
    EXPECT_NEAR(b.rear->rpm(), expected, expected * 0.03f);  // damping takes a little
    EXPECT_EQ(b.front->rpm(), 0);
    WheelHit hit;
    EXPECT_FALSE(b.rear->GetGroundHit(hit));
    EXPECT_FALSE(b.rear->isGrounded());
    EXPECT_EQ(b.rear->compression(), 0);
    Vector3 pos;
    Quaternion rot;
    b.rear->GetWorldPose(pos, rot);
    // Without ground contact the wheel hangs the full 0.3 m below its mount. World y will do as
    // the axis because the rig is still level.
    EXPECT_NEAR((b.rear->transform()->position() - pos).y, 0.3f, 1e-4f);
}

TEST(WheelCollider, LowerSidewaysStiffnessSlidesFurther) {
    // Every call builds its own Engine and rig, so the two runs differ in stiffness alone.
    auto slide = [](float stiffness) {
        Engine e;
        Ground();
        Bike b = UprightBike({0, 0.5f, 0});
        // With yaw frozen too, the rig keeps facing +z, so x measures pure sideways slide. If it
        // could turn, rolling forward would add to x.
        b.body->constraints = RigidbodyConstraints::FreezeRotationZ | RigidbodyConstraints::FreezeRotationY;
        Steps(e, 25);
        b.rear->sidewaysFriction.stiffness = b.front->sidewaysFriction.stiffness = stiffness;
        b.body->SetVelocity({3, 0, 8});
        Steps(e, 50);
        return b.body->transform()->position().x;
    };
    float grippy = slide(1.0f), loose = slide(0.3f);
    // Guards the ratio below: with a zero or negative distance, the comparison would prove
    // nothing.
    EXPECT_GT(grippy, 0);
    EXPECT_GT(loose, grippy * 1.5f);
}

}  // namespace

namespace wheel_determinism {

using namespace engine;
using namespace physics_rig;

// The rig's trace through throttle, steer, brake and a stop, with a box in its way.
std::vector<float> Trace() {
    Engine e;
    Ground();
    DynamicBox("Crate", {0.3f, 0.5f, 6}, 20);
    Bike b = MakeBike({0, 0.5f, 0});
    b.body->constraints = RigidbodyConstraints::FreezeRotationZ;
    std::vector<float> trace;
    for (int i = 0; i < 300; ++i) {
        // Throttle covers steps 0 to 119, steering 61 to 149 and the brake 201 to 299, so the
        // trace includes driving in a curve, coasting and braking.
        b.rear->motorTorque = i < 120 ? 400.0f : 0.0f;
        b.front->steerAngle = i > 60 && i < 150 ? 8.0f : 0.0f;
        b.rear->brakeTorque = b.front->brakeTorque = i > 200 ? 800.0f : 0.0f;
        Steps(e, 1);
        Vector3 p = b.body->transform()->position();
        Quaternion q = b.body->transform()->rotation();
        // Nine values per step, 2700 in all. The check on the distance covered relies on this
        // count and on z being the third.
        for (float x : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, b.rear->rpm(), b.front->rpm()}) trace.push_back(x);
    }
    return trace;
}

TEST(WheelCollider, TwoRunsGiveIdenticalTraces) {
    std::vector<float> first = Trace(), second = Trace();
    ASSERT_EQ(first.size(), second.size());
    // Compared without tolerance, since a tiny difference is already a failure. A NaN fails as
    // well, because it never equals itself.
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
    // Nine back from the end is the last step's first value, and two further on is its z.
    EXPECT_GT(std::fabs(first[first.size() - 9 + 2]), 3);  // it did go somewhere
}

}  // namespace wheel_determinism

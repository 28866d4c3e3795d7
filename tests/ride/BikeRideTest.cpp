// The bike on flat ground: it settles, throttle drives it along +x, the brake stops it,
// lean pitches it, and two identical runs end in the same pose.
#include <cmath>

#include "tests/ride/BikeFixture.h"

namespace bike_ride_test {

using bike_fixture::BikeWorld;
using bike_fixture::SpawnBike;

TEST_F(BikeWorld, SettlesOnItsWheels) {
    BikeController* bike = SpawnBike();
    ASSERT_NE(bike, nullptr);
    Run(2);
    EXPECT_TRUE(bike->onGround);
    EXPECT_TRUE(bike->coll_frontWheel->isGrounded());
    EXPECT_TRUE(bike->coll_rearWheel->isGrounded());
    // It must not roll away.
    EXPECT_LT(std::abs(bike->transform()->position().x), 0.1f);
    EXPECT_LT(bike->m_body->velocity().magnitude(), 0.5f);
    EXPECT_FALSE(BikeController::crashed);
}

TEST_F(BikeWorld, ThrottleDrivesForwardAndBrakeStops) {
    BikeController* bike = SpawnBike();
    Run(1);
    float x0 = bike->transform()->position().x;
    record->Vertical = 0.627f;
    Run(3);
    float x1 = bike->transform()->position().x;
    EXPECT_GT(x1 - x0, 3.0f);
    EXPECT_GT(bike->bikeSpeed, 10.0f);
    EXPECT_GT(bike->EngineRPM, 0.0f);
    record->Vertical = 0;
    record->rearBrakeOn = true;
    Run(4);
    EXPECT_LT(bike->m_body->velocity().magnitude(), 0.2f);
    EXPECT_LE(bike->bikeSpeed, 1.0f);
}

TEST_F(BikeWorld, LeanPitchesTheBike) {
    BikeController* bike = SpawnBike({0, 3, 0});
    record->left = true;
    Run(0.5f);
    float nose = bike->transform()->rotation().x;
    EXPECT_LT(nose, -0.05f);  // nose up: the x component goes below zero for a bike facing +x
    record->left = false;
    record->right = true;
    Run(0.3f);
    EXPECT_GT(bike->transform()->rotation().x, nose);
}

// The whole ride, fresh engine each time: same inputs, same pose, to the bit.
void ScriptedRide(engine::Vector3& pos, engine::Quaternion& rot) {
    engine::Engine e;
    controlHub* record = bike_fixture::BuildCourse(e);
    BikeController* bike = bike_fixture::SpawnBike();
    for (int i = 0; i < 200; ++i) {
        record->Vertical = i < 120 ? 0.5f : -0.3f;
        record->left = i > 60 && i < 80;
        record->rearBrakeOn = i > 150;
        e.Tick(0.02);
    }
    pos = bike->transform()->position();
    rot = bike->transform()->rotation();
}

TEST(BikeDeterminism, IdenticalRunsEndInTheSamePose) {
    engine::Vector3 p1, p2;
    engine::Quaternion r1, r2;
    ScriptedRide(p1, r1);
    ScriptedRide(p2, r2);
    EXPECT_GT(p1.x, 2.0f);
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(r1, r2);
}

}  // namespace bike_ride_test

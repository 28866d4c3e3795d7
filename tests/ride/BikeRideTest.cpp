// The bike on flat ground: it settles, throttle drives it along +x, the brake stops it,
// lean pitches it, and two identical runs end in the same pose; parked on a hill it holds.
#include <cmath>
#include <string>
#include <vector>

#include "tests/ride/BikeFixture.h"

namespace bike_ride_test {

using bike_fixture::BikeWorld;
using bike_fixture::SpawnBike;

TEST_F(BikeWorld, SettlesOnItsWheels) {
    // Every bike of the garage, side by side (bikes do not meet each other): after the drop
    // from the spawn pose each rests on both wheels, still, where it landed.
    std::vector<BikeController*> bikes;
    for (int i = 0; i < 8; ++i) {
        std::string path = "Bikes/Bike" + std::to_string(i);
        bikes.push_back(SpawnBike({6.0f * static_cast<float>(i), 0.1f, 0}, path.c_str()));
        ASSERT_NE(bikes.back(), nullptr) << path;
    }
    Run(2);
    for (int i = 0; i < 8; ++i) {
        BikeController* bike = bikes[static_cast<std::size_t>(i)];
        EXPECT_TRUE(bike->onGround) << i;
        EXPECT_TRUE(bike->coll_frontWheel->isGrounded()) << i;
        EXPECT_TRUE(bike->coll_rearWheel->isGrounded()) << i;
        EXPECT_LT(std::abs(bike->transform()->position().x - 6.0f * static_cast<float>(i)), 0.01f) << i;
        EXPECT_LT(bike->m_body->velocity().magnitude(), 0.001f) << "bike " << i;
        EXPECT_LT(bike->m_body->angularVelocity().magnitude(), 0.001f) << "bike " << i;
        // Level, each suspension at its rest compression.
        EXPECT_NEAR(bike->transform()->rotation().x, 0.0f, 0.002f) << i;
        for (engine::WheelCollider* w : {bike->coll_frontWheel.get(), bike->coll_rearWheel.get()})
            EXPECT_NEAR(w->compression(), w->suspensionSpring.targetPosition * w->suspensionDistance, 0.005f) << i;
    }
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

// Ridden up a hill and braked to a stop, a bike stays put however long it stands with the
// brake held; let go and given the throttle, it climbs away (the wheels that came to rest hold
// it no longer).
TEST(BikeOnAHill, StoppedWithTheBrakeItHoldsThenClimbsAway) {
    struct Case {
        const char* bike;
        float slope;  // (degrees)
    };
    for (Case c : {Case{"Bikes/Bike0", 10}, Case{"Bikes/Bike0", 20}, Case{"Bikes/Bike7", 10}, Case{"Bikes/Bike7", 20}}) {
        const std::string name = std::string(c.bike) + " on " + std::to_string(static_cast<int>(c.slope)) + " degrees";
        engine::Engine e;
        controlHub* record = bike_fixture::BuildCourse(e);
        // The hill rises from x 6 on the flat ground (whose top is at y -0.5).
        const engine::Quaternion tilt = engine::Quaternion::Euler(0, 0, c.slope);
        engine::GameObject* hill = engine::GameObject::Create("Hill");
        hill->transform()->SetPositionAndRotation(engine::Vector3{6, -0.5f, 0} - tilt * engine::Vector3{-30, 0.5f, 0}, tilt);
        hill->AddComponent<engine::BoxCollider>()->size = {60, 1, 20};
        BikeController* bike = SpawnBike({0, 0.1f, 0}, c.bike);
        e.RunFrames(50, 0.02);
        record->Vertical = 0.627f;
        for (int i = 0; i < 500 && bike->transform()->position().x < 11; ++i) e.Tick(0.02);
        ASSERT_GT(bike->transform()->position().x, 11.0f) << name << ": never reached the hill";
        record->Vertical = 0;
        record->rearBrakeOn = true;
        for (int i = 0; i < 250 && bike->m_body->velocity().magnitude() > 0.01f; ++i) e.Tick(0.02);
        ASSERT_LT(bike->m_body->velocity().magnitude(), 0.01f) << name << ": never stopped";
        const engine::Vector3 parked = bike->transform()->position();
        e.RunFrames(500, 0.02);  // 10 s
        EXPECT_LT((bike->transform()->position() - parked).magnitude(), 0.01f) << name;
        record->rearBrakeOn = false;
        record->Vertical = 1;  // full power: the plain throttle pulls a bike up 10 degrees, not 20
        e.RunFrames(150, 0.02);
        EXPECT_GT(bike->transform()->position().x - parked.x, 2.0f) << name << ": never set off";
    }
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

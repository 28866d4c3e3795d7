// Flips in the air count once per turn; the wheels' trigger spheres set off crates, balls and
// punch pads just as a solid contact would.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "ride/props/JumpingBallScrips.h"
#include "ride/bike/collide.h"
#include "tests/ride/BikeFixture.h"

namespace bike_props_test {

using bike_fixture::BikeWorld;
using bike_fixture::SpawnBike;
using engine::GameObject;
using engine::Vector3;

// Turns the bike about the course's cross axis at a steady rate, as a scripted stunt.
void Spin(engine::Engine& e, BikeController* bike, float turns, float degreesPerSecond) {
    int steps = static_cast<int>(std::lround(std::abs(turns * 360.0f / degreesPerSecond) / 0.02f));
    engine::Quaternion start = bike->transform()->rotation();
    for (int i = 1; i <= steps; ++i) {
        float angle = degreesPerSecond * 0.02f * static_cast<float>(i);
        bike->transform()->SetRotation(engine::Quaternion::AngleAxis(angle, Vector3::forward()) * start);
        e.Tick(0.02);
    }
}

// The counter reads the x component of the rotation, whose sign turns over with each full
// turn (a rotation and its negative are the same pose): a first nose-up turn counts as a front
// flip, a second one in the same direction as a back flip.
TEST_F(BikeWorld, FlipsCountOncePerTurn) {
    BikeController* bike = SpawnBike({0, 200, 0});
    int front = 0, back = 0;
    const engine::EventToken token = BikeController::Flipped().Subscribe(
        [&](FlipDirection d) { ++(d == FlipDirection::Front ? front : back); });
    Run(0.1f);
    Spin(engine_, bike, 1, 360);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    Spin(engine_, bike, 1, 360);
    EXPECT_EQ(front + back, 2);
    Spin(engine_, bike, 1, -360);
    Spin(engine_, bike, 1, -360);
    EXPECT_EQ(front + back, 4);
    // A quarter turn and back is no flip.
    Spin(engine_, bike, 0.25f, 360);
    Spin(engine_, bike, 0.25f, -360);
    EXPECT_EQ(front + back, 4);
    BikeController::Flipped().Unsubscribe(token);
}

// A prop on the ground ahead, its top at the wheels' axle height.
GameObject* Prop(const char* tag, float x, bool trigger) {
    GameObject* prop = GameObject::Create(tag);
    prop->tag = tag;
    prop->transform()->SetPosition({x, -0.3f, 0});
    auto* box = prop->AddComponent<engine::BoxCollider>();
    box->size = {0.4f, 0.4f, 2};
    box->isTrigger = trigger;
    return prop;
}

class WheelProps : public BikeWorld {
protected:
    void RideTo(BikeController* bike, float x) {
        record->Vertical = 0.6f;
        for (int i = 0; i < 400 && bike->transform()->position().x < x; ++i) engine_.Tick(0.02);
    }
};

TEST_F(WheelProps, RearWheelBreaksACrateOnTriggerEntry) {
    GameObject* crate = Prop("Breakable", 6, true);
    engine::Ref<GameObject> kept = crate;
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 8);
    ASSERT_TRUE(kept);
    auto* body = crate->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 1000.0f);
    Run(2.5f);
    EXPECT_FALSE(kept);  // gone 2 s later
}

TEST_F(WheelProps, BallThrowsTheBikeUp) {
    Prop("jumpingBall", 6, true);
    BikeController* bike = SpawnBike();
    Run(1);
    record->Vertical = 0.6f;
    float highest = 0;
    for (int i = 0; i < 300; ++i) {
        engine_.Tick(0.02);
        highest = std::max(highest, bike->m_body->velocity().y);
    }
    // 100000 N for one 0.02 s step: a hop of a few metres a second, not a launch.
    const float push = 100000.0f * 0.02f / bike->m_body->mass;
    EXPECT_GT(highest, 0.6f * push);
    EXPECT_LT(highest, 1.5f * push);
}

// A bouncing ball as the levels lay it (a solid sphere on the ground) reacts to the bike's
// "player" parts with its own script, and the bike reacts to the ball's tag with its wheels and
// its trigger box: whichever of them acts, riding over the ball throws the bike up once.
TEST(BallProps, RidingOverABallThrowsTheBikeUpOnce) {
    struct Case {
        const char* name;
        bool tagged, script;
    };
    for (Case c : {Case{"as the levels lay it", true, true}, Case{"only the ball's script", false, true},
                   Case{"only the ball's tag", true, false}}) {
        engine::Engine e;
        controlHub* record = bike_fixture::BuildCourse(e);
        GameObject* ball = GameObject::Create("Ball");
        if (c.tagged) ball->tag = "jumpingBall";
        ball->transform()->SetPosition({80, -0.1f, 0});  // met at 12 m/s or so, as on a course
        ball->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        if (c.script) ball->AddComponent<JumpingBallScrips>();
        BikeController* bike = SpawnBike();
        e.RunFrames(50, 0.02);
        record->Vertical = 0.6f;
        float highest = 0;
        for (int i = 0; i < 900 && bike->transform()->position().x < 90; ++i) {
            e.Tick(0.02);
            highest = std::max(highest, bike->m_body->velocity().y);
        }
        const float push = 100000.0f * 0.02f / bike->m_body->mass;
        EXPECT_GT(bike->transform()->position().x, 90.0f) << c.name;
        EXPECT_GT(highest, 0.6f * push) << c.name;
        EXPECT_LT(highest, 1.5f * push) << c.name;
    }
}

TEST_F(WheelProps, PunchPadStartsItsAnimatorsAndSwitchesOff) {
    GameObject* rig = GameObject::Create("PunchRig");
    GameObject* pad = Prop("punch", 6, true);
    pad->transform()->SetParent(rig->transform());
    GameObject* arm = GameObject::Create("Arm", rig->transform());
    arm->transform()->SetAsFirstSibling();
    auto* animator = arm->AddComponent<engine::Animator>();
    animator->SetEnabled(false);
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 8);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(pad->GetComponent<engine::BoxCollider>()->enabled());
}

}  // namespace bike_props_test

/*
 * Checks how a Rigidbody moves under forces, drag, constraints, sleep, teleports and
 * interpolation, and that a simulation repeats bit for bit. Most tests place a body, run a known
 * number of 0.02 s steps and compare with a value worked out by hand for that step length. The
 * last tests hash the final state of a larger scene, and compare runs in separate engines and in
 * one engine that was emptied in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PhysicsTestRig.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;
using namespace physics_rig;

TEST(Rigidbody, FreeFallFollowsHalfGTSquared) {
    Engine e;
    Rigidbody* rb = DynamicBox("Box", {0, 100, 0});
    Steps(e, 50);  // 1 s
    float t = 1.0f;
    // This gives 95.095, while fifty steps that update velocity before position reach about
    // 94.997. The 0.098 between them is what the tolerance allows for.
    float expected = 100 - 0.5f * 9.81f * t * t;
    // Semi-implicit Euler runs ahead by g·t·dt/2 at most.
    EXPECT_NEAR(rb->transform()->position().y, expected, 9.81f * t * 0.02f * 0.5f + 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * t, 1e-3f);
    EXPECT_FLOAT_EQ(rb->transform()->position().x, 0);
}

TEST(Rigidbody, ForceModesMatchTheirFormulas) {
    struct Case {
        ForceMode mode;
        float expectedDv;  // after one step, for an argument of 10 on a 2 kg body
    };
    const float dt = 0.02f, m = 2, a = 10;
    // For 10 on 2 kg these come to 0.1, 0.2, 5 and 10 m/s: only the first two scale with the step,
    // and only Force and Impulse divide by the mass.
    const Case cases[] = {
        {ForceMode::Force, a / m * dt},
        {ForceMode::Acceleration, a * dt},
        {ForceMode::Impulse, a / m},
        {ForceMode::VelocityChange, a},
    };
    for (const Case& c : cases) {
        Engine e;
        Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, m);
        rb->useGravity = false;
        Steps(e, 1);
        rb->AddForce({a, 0, 0}, c.mode);
        Steps(e, 1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-5f) << static_cast<int>(c.mode);
        // Torque about y: the same modes through the inertia (box of 1 m: I = m/6).
        rb->SetVelocity({});
        rb->AddTorque({0, a, 0}, c.mode);
        Steps(e, 1);
        float inertia = m / 6;
        // Force and Impulse had been divided by the mass, so that is undone before dividing by the
        // inertia: 0.1 * 2 / (1/3) = 0.6 rad/s for Force. The other two modes ignore inertia, so
        // the number stays as it is.
        float expectedW = (c.mode == ForceMode::Force || c.mode == ForceMode::Impulse) ? c.expectedDv * m / inertia
                                                                                       : c.expectedDv;
        // An Impulse would give 30 rad/s, so the expected value is capped as the body caps its own
        // spin.
        EXPECT_NEAR(rb->angularVelocity().y, std::min(expectedW, rb->maxAngularVelocity), 1e-3f)
            << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, ForceAtPositionAddsTheLeverTorque) {
    Engine e;
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, 6);
    rb->useGravity = false;
    // Without angular drag the spin read after the step is the impulse's own, not a slowed one.
    rb->angularDrag = 0;
    rb->maxAngularVelocity = 100;
    Steps(e, 1);
    // 1 N·s sideways, 0.5 m above the centre: spin about -z... r x F = (0,0.5,0) x (1,0,0) = (0,0,-0.5).
    rb->AddForceAtPosition({1, 0, 0}, {0, 10.5f, 0}, ForceMode::Impulse);
    Steps(e, 1);
    // The lever arm does not lessen the push: the body gains the full 1/6 m/s as well as the spin.
    EXPECT_NEAR(rb->velocity().x, 1.0f / 6, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().z, -0.5f / (6.0f / 6), 1e-4f);
    rb->SetAngularVelocity({});
    rb->SetVelocity({});
    rb->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Steps(e, 1);
    rb->AddRelativeForce({0, 0, 6}, ForceMode::Impulse);  // local forward is world +x now
    Steps(e, 1);
    // 6 N·s on 6 kg is 1 m/s, all of it along world x.
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
}

TEST(Rigidbody, DragDividesVelocityEachStep) {
    Engine e;
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0});
    rb->useGravity = false;
    rb->drag = 3;
    rb->angularDrag = 2;
    Steps(e, 1);
    rb->SetVelocity({10, 0, 0});
    rb->SetAngularVelocity({0, 5, 0});
    Steps(e, 10);
    // Each step divides by 1 + drag * dt, so ten steps leave 10 / 1.06^10 = 5.58 m/s. Multiplying
    // by 1 - drag * dt instead would leave 5.39, well outside the tolerance.
    EXPECT_NEAR(rb->velocity().x, 10 / std::pow(1 + 3 * 0.02, 10), 1e-4);
    EXPECT_NEAR(rb->angularVelocity().y, 5 / std::pow(1 + 2 * 0.02, 10), 1e-4);
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
    Engine e;
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0});
    rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY;
    // Each push has a frozen and a free part, so the checks show that the frozen axis stays still
    // while the other still moves: 5 m/s along z for 0.2 s is about 1 m.
    rb->AddForce({5, 0, 5}, ForceMode::VelocityChange);
    rb->AddTorque({0, 3, 3}, ForceMode::VelocityChange);
    Steps(e, 10);
    EXPECT_FLOAT_EQ(rb->transform()->position().x, 0);
    EXPECT_GT(rb->transform()->position().z, 0.5f);
    EXPECT_LT(rb->transform()->position().y, 10);
    EXPECT_FLOAT_EQ(rb->angularVelocity().y, 0);
    EXPECT_GT(rb->angularVelocity().z, 1);
}

TEST(Rigidbody, RestingStackGoesToSleep) {
    Engine e;
    Ground();
    Rigidbody* boxes[3];
    // Centres at 0.5, 1.5 and 2.5 make the boxes touch exactly, with no drop to settle from.
    for (int i = 0; i < 3; ++i) boxes[i] = DynamicBox("Box" + std::to_string(i), {0, 0.5f + i * 1.0f, 0});
    Steps(e, 300);
    for (Rigidbody* b : boxes) {
        EXPECT_TRUE(b->IsSleeping()) << b->name();
        EXPECT_LT(b->velocity().magnitude(), 0.01f);
    }
    EXPECT_NEAR(boxes[2]->transform()->position().y, 2.5f, 0.05f);
    boxes[2]->WakeUp();
    EXPECT_FALSE(boxes[2]->IsSleeping());
    boxes[2]->AddForce({0, 500, 0}, ForceMode::Impulse);
    Steps(e, 5);
    EXPECT_GT(boxes[2]->transform()->position().y, 3);
}

TEST(Rigidbody, TimeScaleZeroMovesNothing) {
    Engine e;
    Ground();
    Rigidbody* rb = DynamicBox("Box", {0, 5, 0});
    // With interpolation on, the drawn pose has to stand still during the pause too, not just the
    // simulated one.
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    Steps(e, 10);
    Vector3 before = rb->transform()->position();
    Time::SetTimeScale(0);
    // Added while time stands still, the impulse is kept and takes effect once steps run again, as
    // the last check shows.
    rb->AddForce({100, 0, 0}, ForceMode::Impulse);
    e.RunFrames(30, 1.0 / 60);
    EXPECT_EQ(rb->transform()->position(), before);
    // The scale is set through a static call, not on this engine, so it is put back here. A failed
    // EXPECT above does not return early, so this line still runs.
    Time::SetTimeScale(1);
    Steps(e, 2);
    EXPECT_GT(rb->transform()->position().x, before.x);
}

TEST(Rigidbody, MovingTheTransformTeleportsTheBody) {
    Engine e;
    Rigidbody* rb = DynamicBox("Box", {0, 5, 0});
    Steps(e, 5);
    Vector3 v = rb->velocity();
    rb->transform()->SetPosition({3, 20, 0});
    Steps(e, 1);
    EXPECT_NEAR(rb->transform()->position().x, 3, 1e-5f);
    // The teleport keeps the velocity. After five steps v.y is -0.981, the next step makes it
    // -1.177, and the body ends about 0.024 below 20.
    EXPECT_NEAR(rb->transform()->position().y, 20 + (v.y - 9.81f * 0.02f) * 0.02f, 1e-3f);
}

TEST(Rigidbody, KinematicMovePositionPushesDynamicBodies) {
    Engine e;
    Rigidbody* pusher = DynamicBox("Pusher", {0, 0.5f, 0}, 1, {1, 1, 1});
    pusher->isKinematic = true;
    Ground();
    Rigidbody* box = DynamicBox("Box", {1.2f, 0.5f, 0});
    Steps(e, 5);
    for (int i = 1; i <= 50; ++i) {
        // 0.04 m per step is 2 m/s. The faces start 0.2 m apart, so the pusher reaches the box at
        // about the fifth move.
        pusher->MovePosition({i * 0.04f, 0.5f, 0});
        Steps(e, 1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 1e-4f);
    // Two 1 m boxes face to face have centres 1 m apart; 0.9 leaves room for a slight overlap.
    EXPECT_GT(box->transform()->position().x, 2.0f + 0.9f);
}

TEST(Rigidbody, CenterOfMassIsAutomaticUntilSetThenKept) {
    Engine e;
    GameObject* g = GameObject::Create("Body");
    auto* a = g->AddComponent<BoxCollider>();
    a->center = {0, 0, 1};
    auto* rb = g->AddComponent<Rigidbody>();
    rb->useGravity = false;
    // The automatic centre can be read before any step has run.
    EXPECT_NEAR(rb->centerOfMass.z, 1, 1e-5f);
    GameObject* child = GameObject::Create("Child", g->transform());
    child->transform()->SetLocalPosition({0, 0, -1});
    child->AddComponent<BoxCollider>();
    Steps(e, 1);
    EXPECT_NEAR(rb->centerOfMass.z, 0, 1e-5f);  // two equal boxes at +1 and -1
    // Assigning a value ends the automatic mode, so the sphere added below does not shift the
    // centre.
    rb->centerOfMass = {0, -0.5f, 0.25f};
    Steps(e, 1);
    EXPECT_NEAR(rb->worldCenterOfMass().y, -0.5f, 1e-4f);
    child->AddComponent<SphereCollider>();
    Steps(e, 1);
    EXPECT_EQ(rb->centerOfMass, (Vector3{0, -0.5f, 0.25f}));
    // Pushing at the centre of mass does not spin the body.
    rb->AddForceAtPosition({0, 0, 10}, rb->worldCenterOfMass(), ForceMode::Impulse);
    Steps(e, 1);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 0, 1e-4f);
    rb->ResetCenterOfMass();
    // Every shape is centred on y = 0, so the automatic centre returns there, without a step in
    // between.
    EXPECT_NEAR(rb->centerOfMass.y, 0, 1e-4f);
}

TEST(Rigidbody, InterpolationBlendsBetweenSteps) {
    Engine e;
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0});
    rb->useGravity = false;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->SetVelocity({1, 0, 0});
    e.Tick(0.02);  // one step: x 0 -> 0.02
    e.Tick(0.01);  // half way to the next step: drawn half a step behind
    EXPECT_NEAR(rb->transform()->position().x, 0.01f, 1e-4f);
    e.Tick(0.01);  // the second step; drawn at the first step's end
    // The body itself has already reached 0.04; the transform shows the pose one step earlier.
    EXPECT_NEAR(rb->transform()->position().x, 0.02f, 1e-4f);
}

// A pile of boxes and a driven bike stepped 300 times; the hash of every body's state after.
std::uint64_t PileAndBikeHash(Engine& e) {
    Ground(5);
    std::vector<Rigidbody*> bodies;
    // Four columns, each box 0.8 higher and 1 kg heavier than the last: box 5 starts at (-0.9, 5,
    // 0.3) with 6 kg. The falling boxes collide in many pairs, which makes the result sensitive to
    // the order in which they are solved.
    for (int i = 0; i < 12; ++i)
        bodies.push_back(DynamicBox("B" + std::to_string(i), {(i % 4) * 1.1f - 2, 1 + i * 0.8f, (i / 4) * 0.3f}, 1 + i));
    Bike bike = MakeBike({0, 1, 6});
    bike.rear->motorTorque = 150;
    bike.front->steerAngle = 5;
    Steps(e, 300);
    std::uint64_t h = 1469598103934665603ull;
    // Mixes in the raw bits of the float, so a difference in the last bit changes the hash. The
    // result also depends on the order of the values, so bodies are visited in creation order.
    auto mix = [&](float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        h = (h ^ bits) * 1099511628211ull;
    };
    bodies.push_back(bike.body);
    for (Rigidbody* b : bodies) {
        Vector3 p = b->transform()->position(), v = b->velocity(), w = b->angularVelocity();
        Quaternion q = b->transform()->rotation();
        for (float f : {p.x, p.y, p.z, v.x, v.y, v.z, w.x, w.y, w.z, q.x, q.y, q.z, q.w}) mix(f);
    }
    // The wheel's spin is not part of the body's state, so it is added separately.
    mix(bike.rear->rpm());
    return h;
}

TEST(Rigidbody, SameInputsGiveTheSameStates) {
    // Each call has its own Engine, gone when the call returns, so the second run inherits nothing
    // from the first.
    auto run = [] {
        Engine e;
        return PileAndBikeHash(e);
    };
    EXPECT_EQ(run(), run());
}

// A world emptied of every object (a scene unloaded) steps the next objects exactly as a new
// world would: the broadphase's history does not reorder their pairs.
TEST(Rigidbody, AnEmptiedWorldStepsAsANewOne) {
    std::uint64_t fresh = 0;
    {
        Engine e;
        fresh = PileAndBikeHash(e);
    }
    Engine e;
    for (int round = 0; round < 2; ++round) {
        // Something else first: bodies falling onto a slope, in another order and place.
        Ground(-12, {60, 1, 60});
        for (int i = 0; i < 9; ++i) DynamicBox("Other" + std::to_string(i), {i * 0.7f - 3, 2 + i * 1.3f, 1}, 2);
        // 137 steps in the first round and 187 in the second, so the world is emptied after two
        // different histories.
        Steps(e, 137 + round * 50);
        // Roots are gathered first, so the engine's object list is not walked while objects are
        // being destroyed. Children go with their root and are left out, or they would be
        // destroyed twice.
        std::vector<GameObject*> roots;
        for (const auto& o : e.objects())
            if (!o->transform()->parent()) roots.push_back(o.get());
        for (GameObject* r : roots) DestroyImmediate(r);
        // Nothing steps between emptying and rebuilding, which is why the objects are destroyed
        // immediately above.
        EXPECT_EQ(PileAndBikeHash(e), fresh) << "round " << round;
        // The old pointers refer to destroyed objects and must not be passed to DestroyImmediate
        // again.
        roots.clear();
        for (const auto& o : e.objects())
            if (!o->transform()->parent()) roots.push_back(o.get());
        for (GameObject* r : roots) DestroyImmediate(r);
    }
}

}  // namespace

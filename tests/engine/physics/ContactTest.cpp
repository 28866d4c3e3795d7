/*
 * Steps small physics scenes and checks which contact events arrive, in what order and on which
 * side, along with layer filtering and a body added late. Recorder components log enters and exits
 * as text and count stays apart, so an expected string fixes the order and rules out repeats. Each
 * test makes its own Engine before the objects it steps.
 */
#include <gtest/gtest.h>

#include "PhysicsTestRig.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;
using namespace physics_rig;

struct TriggerGate {
    GameObject* gate;
    Recorder* gateLog;
};

TriggerGate MakeGate(Vector3 pos) {
    GameObject* g = GameObject::Create("Gate");
    g->transform()->SetPosition(pos);
    auto* box = g->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 0.5f};
    return {g, g->AddComponent<Recorder>()};
}

TEST(Contacts, TriggerEnterStayExitInOrderOnBothSides) {
    Engine e;
    TriggerGate gate = MakeGate({0, 10, 0});
    Rigidbody* ball = DynamicBox("Ball", {0, 10, -3}, 1, {0.5f, 0.5f, 0.5f});
    ball->useGravity = false;
    auto* ballLog = ball->gameObject()->AddComponent<Recorder>();
    ball->SetVelocity({0, 0, 5});
    // The gate and the ball are each 0.5 deep, so they overlap while the ball's centre is within
    // 0.5 of z = 0, about 0.2 s at speed 5.
    Steps(e, 80);  // passes z = 0 at about 0.6 s
    EXPECT_EQ(gate.gateLog->log, "TriggerEnter:Ball TriggerExit:Ball ");
    EXPECT_EQ(ballLog->log, "TriggerEnter:Gate TriggerExit:Gate ");
    EXPECT_GT(gate.gateLog->stays, 2);
    // Triggers do not push.
    EXPECT_NEAR(ball->velocity().z, 5, 1e-4f);
}

TEST(Contacts, ExitArrivesWhenTheTouchingColliderIsDestroyedOrDisabled) {
    Engine e;
    TriggerGate gate = MakeGate({0, 10, 0});
    Rigidbody* a = DynamicBox("A", {0, 10, 0}, 1, {0.5f, 0.5f, 0.5f});
    Rigidbody* b = DynamicBox("B", {0.5f, 10, 0}, 1, {0.5f, 0.5f, 0.5f});
    a->isKinematic = b->isKinematic = true;
    std::string aHeard;
    // The recorder goes away with its object, so it mirrors its log into a local string that can
    // still be read after Destroy.
    a->gameObject()->AddComponent<Recorder>()->mirror = &aHeard;
    Steps(e, 2);
    EXPECT_EQ(gate.gateLog->log, "TriggerEnter:A TriggerEnter:B ");
    Destroy(a->gameObject());
    Steps(e, 2);
    b->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(e, 2);
    EXPECT_EQ(gate.gateLog->log, "TriggerEnter:A TriggerEnter:B TriggerExit:A TriggerExit:B ");
    // The destroyed side hears nothing more.
    EXPECT_EQ(aHeard, "TriggerEnter:Gate ");
}

TEST(Contacts, CollisionEventsCarryTheOtherSideAndContacts) {
    Engine e;
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<Recorder>();
    // The listener sits on the body's object; the collider is on a child.
    GameObject* body = GameObject::Create("Crate");
    body->transform()->SetPosition({0, 2, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    GameObject* shape = GameObject::Create("Shell", body->transform());
    shape->AddComponent<BoxCollider>();
    auto* bodyLog = body->AddComponent<Recorder>();
    Steps(e, 60);
    // An event names the object of the other collider, so the ground hears Shell and not Crate,
    // while the recorder on the crate hears contacts of its child's collider through the body.
    EXPECT_EQ(groundLog->log, "CollisionEnter:Shell ");
    EXPECT_EQ(bodyLog->log, "CollisionEnter:Ground ");
    EXPECT_GE(bodyLog->lastContacts, 1);
    EXPECT_NEAR(bodyLog->lastNormal.y, 1, 1e-3f);    // from the ground towards the crate
    EXPECT_NEAR(groundLog->lastNormal.y, -1, 1e-3f);
    EXPECT_GT(bodyLog->lastRelative.y, 3);           // the ground rises towards the falling crate
    EXPECT_GT(bodyLog->stays, 10);
    rb->AddForce({0, 20, 0}, ForceMode::VelocityChange);
    Steps(e, 20);
    EXPECT_EQ(bodyLog->log, "CollisionEnter:Ground CollisionExit:Ground ");
}

TEST(Contacts, IgnoredLayerPairsPassThroughEachOther) {
    Engine e;
    GameObject* ground = Ground();
    ground->SetLayer(8);
    Rigidbody* box = DynamicBox("Box", {0, 2, 0});
    box->gameObject()->SetLayer(9);
    // Layer pairs have no order: set as 8 and 9, the rule reads back as 9 and 8. A box at rest on
    // the ground sits near y 0.5, so a y below -1 means that it fell through.
    Physics::IgnoreLayerCollision(8, 9, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(e, 50);
    EXPECT_LT(box->transform()->position().y, -1);
    // Switched back on, a second box lands.
    Physics::IgnoreLayerCollision(8, 9, false);
    Rigidbody* other = DynamicBox("Other", {3, 2, 0});
    other->gameObject()->SetLayer(9);
    Steps(e, 100);
    EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.05f);
}

TEST(Contacts, AddingABodyToAStaticObjectMakesItFall) {
    Engine e;
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 5, 0});
    crate->AddComponent<BoxCollider>();
    Steps(e, 10);
    EXPECT_EQ(crate->transform()->position().y, 5);
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->mass = 1000;
    // An impulse of 10000 on a mass of 1000 adds 10 units per second downwards, so ten steps are
    // enough for a clear drop.
    rb->AddForce({0, -10000, 0}, ForceMode::Impulse);
    Steps(e, 10);
    EXPECT_LT(crate->transform()->position().y, 4);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
}

}  // namespace

/*
 * Builds small scenes for the physics tests and advances them in fixed steps. A test first makes
 * an Engine, then calls the builders, which create objects without being handed that engine, and
 * then moves time on with Steps. The builders return plain pointers to objects the engine holds,
 * so a test reads through them and does not delete them.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace physics_rig {

using namespace engine;

// Fifty steps make one second, and expected values in the tests are worked out with this same
// 0.02.
constexpr double kStep = 0.02;

// Runs n fixed steps (one per frame).
inline void Steps(Engine& e, int n) { e.RunFrames(n, kStep); }

// A static box whose top face is at y = 0 (or tilted by slopeDegrees about x).
inline GameObject* Ground(float slopeDegrees = 0, Vector3 size = {200, 1, 200}) {
    GameObject* g = GameObject::Create("Ground");
    g->transform()->SetRotation(Quaternion::Euler(slopeDegrees, 0, 0));
    // The centre goes half a thickness down the box's own tilted axis, so the top face passes
    // through the world origin at any slope. With no slope and a height of 1 that is y = -0.5. The
    // rotation has to be set first, because it is read here.
    g->transform()->SetPosition(g->transform()->rotation() * Vector3{0, -size.y / 2, 0});
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

// pos is the centre: a default box resting on level Ground has y = 0.5.
inline Rigidbody* DynamicBox(const std::string& name, Vector3 pos, float mass = 1, Vector3 size = {1, 1, 1}) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->AddComponent<BoxCollider>()->size = size;
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
}

// A two-wheeled body: a 1.4 m box on two wheel colliders 1.2 m apart, 180 kg.
struct Bike {
    Rigidbody* body;
    WheelCollider* rear;
    WheelCollider* front;
};

inline Bike MakeBike(Vector3 pos, Quaternion rot = Quaternion::identity(), float mass = 180) {
    GameObject* g = GameObject::Create("Rig");
    g->transform()->SetPositionAndRotation(pos, rot);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {0.4f, 0.4f, 1.4f};
    // The box spans y 0.2 to 0.6 above the wheel centres, which are level with the object's
    // origin.
    box->center = {0, 0.4f, 0};
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->centerOfMass = {0, 0.1f, 0};
    // Wheels are children without a Rigidbody of their own, and act on the one of the parent.
    auto wheel = [&](const char* name, float z) {
        GameObject* w = GameObject::Create(name, g->transform());
        w->transform()->SetLocalPosition({0, 0, z});
        auto* wc = w->AddComponent<WheelCollider>();
        wc->radius = 0.35f;
        return wc;
    };
    // Braces evaluate left to right, so the rear wheel is created before the front one in every
    // run.
    return {rb, wheel("RearWheel", -0.6f), wheel("FrontWheel", 0.6f)};
}

// Records contact callbacks as text, e.g. "TriggerEnter:Gate".
struct Recorder : Behaviour, ContactListener {
    std::string log;
    int stays = 0;
    std::string* mirror = nullptr;  // outlives the recorder
    void Add(const char* what, Collider& other) {
        log += std::string(what) + ":" + other.gameObject()->name + " ";
        // Copies the whole log after each entry, so the text can still be read once the recorder
        // is destroyed.
        if (mirror) *mirror = log;
    }
    void OnTriggerEnter(Collider& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& o) override { Add("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", *c.collider);
        lastContacts = c.contactCount();
        // A collision may report no contacts, and contacts[0] is then not read.
        lastNormal = c.contactCount() ? c.contacts[0].normal : Vector3::zero();
        lastRelative = c.relativeVelocity;
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }
    int lastContacts = 0;
    Vector3 lastNormal, lastRelative;
};

}  // namespace physics_rig

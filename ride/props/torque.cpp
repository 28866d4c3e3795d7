/*
 * Start caches the body that the other two methods use, and a collision steers the later physics
 * steps through the shared speed.
 */
#include "ride/props/torque.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "ride/props/LevelContent.h"

using engine::RigidbodyConstraints;

void torque::Start() {
    rigid = GetComponent<engine::Rigidbody>();
    if (!rigid || isBack) return;
    // Kept in the plane it spins in.
    rigid->constraints = isRight ? RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                                       RigidbodyConstraints::FreezeRotationZ
                                 : RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationY |
                                       RigidbodyConstraints::FreezeRotationZ;
}

void torque::FixedUpdate() {
    if (!rigid) return;
    // isBack wins when both flags are set.
    engine::Vector3 axis = isBack ? transform()->forward() : isRight ? -transform()->right() : -transform()->forward();
    rigid->AddTorque(axis * speed, engine::ForceMode::Acceleration);
}

void torque::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag(level::kTagRigid)) {
        // At speed 0 later steps add no torque; the spin already there has to be cleared
        // separately.
        speed = 0;
        if (rigid) rigid->SetAngularVelocity(engine::Vector3::zero());
        if (auto* mesh = other->GetComponent<engine::MeshCollider>()) mesh->convex = true;
        if (!other->GetComponent<engine::Rigidbody>()) other->AddComponent<engine::Rigidbody>();
        // With the new tag, a second touch no longer enters this branch.
        other->tag = level::kTagHurdle;
    } else if (other->CompareTag(level::kTagPunch)) {
        // Scaled by speed, so there is no kick once a rigid object has stopped the spin.
        if (rigid) rigid->AddTorque(-transform()->up() * speed * 1e14f, engine::ForceMode::Acceleration);
    }
}

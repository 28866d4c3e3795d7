/*
 * Tests a sphere around the pad each frame and reacts to any overlap.
 */
#include "ride/props/LoxoScrips.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "ride/bike/BikeBody.h"

void LoxoScrips::Update() {
    auto near = engine::Physics::OverlapSphere(transform()->position(), kRadius, whatToHit);
    engine::Log::Info(engine::Log::Bool(!near.empty()));
    if (near.empty()) return;
    for (engine::Animator* a : {anim1.get(), anim2.get()})
        if (a) a->SetEnabled(true);
    // Just the first overlap is pushed, so several colliders inside do not multiply the force.
    props::PushBikeUp(near.front()->gameObject(), kPushUp);
}

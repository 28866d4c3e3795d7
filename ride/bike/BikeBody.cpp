/*
 * Finds the bike that a touched part belongs to and pushes its body upwards, with a time lock for
 * balls kept on the bike itself.
 */
#include "ride/bike/BikeBody.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "ride/bike/BikeController.h"
#include "ride/session/GameManager.h"

namespace props {

namespace {

BikeController* BikeOf(engine::GameObject* part) {
    BikeController* bike = part ? part->GetComponentInParent<BikeController>() : nullptr;
    if (!bike && GameManager::instance && GameManager::instance->playerBike)
        bike = GameManager::instance->playerBike->GetComponentInChildren<BikeController>(true);
    return bike;
}

}  // namespace

engine::Rigidbody* BikeBody(engine::GameObject* part) {
    BikeController* bike = BikeOf(part);
    return bike ? bike->m_body.get() : nullptr;
}

void PushBikeUp(engine::GameObject* part, float newtons) {
    if (engine::Rigidbody* body = BikeBody(part))
        body->AddForce(engine::Vector3::up() * newtons, engine::ForceMode::Force);
}

void BounceOffBall(engine::GameObject* part, const engine::GameObject* ball, float newtons) {
    BikeController* bike = BikeOf(part);
    if (!bike || !bike->m_body) return;
    const float now = engine::Time::time();
    // A push at 10.0 s blocks the same ball at 10.3 s but not at 10.5 s, and ignored touches do
    // not extend the wait. Only the last ball is remembered, so another one pushes at once; a null
    // ball is not held back.
    if (ball && bike->lastBall.get() == ball && now - bike->lastBallTime < kBallBounceSeconds) return;
    bike->lastBall = const_cast<engine::GameObject*>(ball);
    bike->lastBallTime = now;
    bike->m_body->AddForce(engine::Vector3::up() * newtons, engine::ForceMode::Force);
}

}  // namespace props

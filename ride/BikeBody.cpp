/*
 * Finds the bike's rigid body for props and pushes it along world up, doing nothing when there is
 * no body.
 */
#include "ride/BikeBody.h"

#include "engine/physics/PhysicsTypes.h"
#include "ride/BikeController.h"
#include "ride/GameManager.h"

namespace props {

engine::Rigidbody* BikeBody(engine::GameObject* part) {
    BikeController* bike = part ? part->GetComponentInParent<BikeController>() : nullptr;
    if (!bike && GameManager::instance && GameManager::instance->playerBike)
        bike = GameManager::instance->playerBike->GetComponentInChildren<BikeController>(true);
    // BikeController::Start fills m_body, so a bike that has not started can still give null.
    return bike ? bike->m_body.get() : nullptr;
}

void PushBikeUp(engine::GameObject* part, float newtons) {
    if (engine::Rigidbody* body = BikeBody(part))
        body->AddForce(engine::Vector3::up() * newtons, engine::ForceMode::Force);
}

}  // namespace props

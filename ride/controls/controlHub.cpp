#include "ride/controls/controlHub.h"

#include "engine/core/GameObject.h"
#include "ride/bike/BikeController.h"
#include "ride/session/GameManager.h"

controlHub* controlHub::Find() {
    engine::GameObject* scenario = engine::GameObject::Find("GameScenario");
    return scenario ? scenario->GetComponent<controlHub>() : nullptr;
}

void controlHub::Update() {
    GameManager* session = GameManager::instance.get();
    if (!session || !session->isCompleted) return;
    // The ride is over: hold the rear brake and, a moment later, kill the drift along the
    // course so the bike settles where it ended.
    rearBrakeOn = true;
    engine::Ref<engine::GameObject> bike = session->playerBike;
    Invoke(
        [bike] {
            if (!bike) return;
            auto* controller = bike->GetComponent<BikeController>();
            if (!controller || !controller->m_body) return;
            engine::Vector3 v = controller->m_body->velocity();
            controller->m_body->SetVelocity({0, v.y, v.z});
        },
        0.4f);
}

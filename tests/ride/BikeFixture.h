#pragma once
// A flat test course with the control record and one bike from its template, driven by
// the record directly (no session) or by keys.
#include <gtest/gtest.h>

#include "data/GameConfiguration.h"
#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderModule.h"
#include "ride/bike/BikeController.h"
#include "ride/BikeModule.h"
#include "ride/rider/BodyTrigger.h"
#include "ride/session/GameManager.h"
#include "ride/controls/controlHub.h"
#include "tests/ride/HeldOnRecord.h"

namespace bike_fixture {

inline void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterAnimComponents();
    RegisterBikeComponents();
}

// The course in the current engine: flat ground whose top is at y = -0.5 and the record.
inline controlHub* BuildCourse(engine::Engine& e) {
    RegisterOnce();
    engine::Layers::SetName(8, "Motorcycle");
    engine::Layers::SetName(9, "Ragdoll");
    engine::Resources::SetRoot(KS_SOURCE_DIR "/assets");
    e.AddSystem(std::make_unique<engine::InputSystem>());
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -1.0f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {400, 1, 20};
    return engine::GameObject::Create("GameScenario")->AddComponent<controlHub>();
}

// A bike from its template facing +x.
inline BikeController* SpawnBike(engine::Vector3 at = {0, 0.1f, 0}, const char* path = "Bikes/Bike0") {
    engine::GameObject* bike =
        engine::Instantiate(engine::Resources::Load(path), at, engine::Quaternion::Euler(0, 90, 0));
    return bike ? bike->GetComponent<BikeController>() : nullptr;
}

// A session object that is never started: its flags and counters without the game scene.
inline GameManager* StandInSession() {
    engine::GameObject* holder = engine::GameObject::Create("Session");
    holder->SetActive(false);
    GameManager* session = holder->AddComponent<GameManager>();
    GameManager::instance = session;
    return session;
}

class BikeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::ResetStatics();
        GameConfiguration::ResetToLaunchValues();
        record = BuildCourse(engine_);
        scenario = record->gameObject();
    }

    void Run(float seconds) { engine_.RunFrames(static_cast<int>(seconds * 50), 0.02); }

    void TearDown() override {
        GameManager::ResetStatics();
        GameConfiguration::ResetToLaunchValues();
    }

    engine::Engine engine_;
    engine::GameObject* scenario = nullptr;
    controlHub* record = nullptr;
};

}  // namespace bike_fixture

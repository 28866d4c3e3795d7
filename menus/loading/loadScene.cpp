/*
 * Runs two independent jobs: a coroutine from Awake that leads on to the menu, and a scene-load
 * subscription, held while the component is enabled, that stacks the UI camera.
 */
#include "menus/loading/loadScene.h"

#include "data/DataManager.h"
#include "data/GameConfiguration.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "startup/AdsSplashController.h"

void loadScene::Awake() { StartCoroutine(OpenMenu()); }

engine::Routine loadScene::OpenMenu() {
    while (AdsSplashController::IsShowing) co_await engine::NextFrame{};
    engine::SceneManager::LoadScene(GameConfiguration::MENU_SCENE);
}

void loadScene::OnEnable() {
    if (subscribed_) return;
    // The callback holds a Ref and tests it before use instead of relying on a bare this.
    engine::Ref<loadScene> self(this);
    token_ = engine::SceneManager::sceneLoaded().Subscribe(
        [self](engine::Scene* scene, engine::LoadSceneMode) {
            // Loads of other scenes, such as the menu, are ignored.
            if (self && scene && scene->name() == "LoadScene") self->StackDataCamera();
        });
    subscribed_ = true;
}

void loadScene::StackDataCamera() {
    engine::Camera* overlay = DataManager::cameraUI();
    // With either camera missing nothing changes, and a later call can still add it.
    if (!Camera || !overlay) return;
    for (const auto& c : Camera->stack)
        if (c.get() == overlay) return;
    Camera->stack.emplace_back(overlay);
}

void loadScene::OnDisable() {
    if (subscribed_) engine::SceneManager::sceneLoaded().Unsubscribe(token_);
    subscribed_ = false;
}

#include "menus/loadScene.h"

#include "data/GameConfiguration.h"
#include "engine/core/SceneManager.h"
#include "startup/AdsSplashController.h"

void loadScene::Awake() { StartCoroutine(OpenMenu()); }

engine::Routine loadScene::OpenMenu() {
    while (AdsSplashController::IsShowing) co_await engine::NextFrame{};
    engine::SceneManager::LoadScene(GameConfiguration::MENU_SCENE);
}

void loadScene::OnEnable() {
    if (subscribed_) return;
    // The data manager's UI camera joins this scene's camera once it exists; until then the
    // scene draws with its own camera only.
    token_ = engine::SceneManager::sceneLoaded().Subscribe([](engine::Scene*, engine::LoadSceneMode) {});
    subscribed_ = true;
}

void loadScene::OnDisable() {
    if (subscribed_) engine::SceneManager::sceneLoaded().Unsubscribe(token_);
    subscribed_ = false;
}

/*
 * Load runs as a coroutine from Start and drives the bar frame by frame. It shares the operation
 * with OnDestroy through async_, so the load can be withdrawn if the panel goes first.
 */
#include "menus/loading/LoadingPanelScripts.h"

#include <algorithm>

#include "data/GameConfiguration.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

void LoadingPanelScripts::SetFill(float fill) {
    fill_ = fill;
    if (loadingbar) loadingbar->SetFillAmount(fill);
}

void LoadingPanelScripts::Start() { StartCoroutine(Load()); }

void LoadingPanelScripts::OnDestroy() {
    if (async_) engine::SceneManager::CancelLoad(async_.get());
}

engine::Routine LoadingPanelScripts::Load() {
    SetFill(0);
    async_ = engine::SceneManager::LoadSceneAsync(GameConfiguration::GAME_SCENE, engine::LoadSceneMode::Single);
    // Without an operation the bar stays empty and the current scene remains.
    if (!async_) co_return;
    // Activation is held back so that the scene cannot switch before the bar is full; the loop
    // therefore waits for 0.9, not 1.
    async_->allowSceneActivation = false;
    while ((progress = async_->progress()) < 0.9f) {
        SetFill(progress);
        co_await engine::NextFrame{};
    }
    // Then ten frames of 0.01 each from 0.9, counted so that float sums add no eleventh.
    for (int step = 1; step <= 10; ++step) {
        // Step 3 gives 0.93; the last step is set to exactly 1.
        SetFill(step == 10 ? 1.0f : 0.9f + 0.01f * static_cast<float>(step));
        co_await engine::NextFrame{};
    }
    async_->allowSceneActivation = true;
}

// The framework UI's cost in a still frame: the menu scene (its game-state binding, screen
// fitting on its canvas and the UI root's manager) with 50 state listeners and 50 shown,
// idle animated panels added, headless; and the same framework pieces on a bare canvas, so
// the menu's own scripts do not hide them. Steady state allocates nothing (target: 0
// allocations a frame in both).
//
// Measured (release build): the menu frame 6.7 us with 0.0001 allocations a frame (13 in
// 100 000 frames, as many without the added pieces); the bare canvas 0.9 us and none.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Setup.h"
#include "app/Systems.h"
#include "bench/support/AllocationCount.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ContentFitterRefresh.h"
#include "ui/GameStateListener.h"
#include "ui/GameStateManager.h"
#include "ui/ScreenUtils.h"
#include "ui/UIAnim.h"
#include "ui/UIAnimManager.h"

namespace {

constexpr int kListeners = 50, kPanels = 50;

// Listeners of several states (one of them the current one) and shown panels under the root.
void AddFrameworkPieces(engine::GameObject* root) {
    for (int i = 0; i < kListeners; ++i) {
        auto* l = engine::GameObject::Create("Listener", root->transform())
                      ->AddComponent<Base::GameStateListener>();
        l->state = i % 2 ? Base::GameState::Main : Base::GameState::GameOver;
    }
    for (int i = 0; i < kPanels; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Panel", root->transform());
        auto* r = go->AddComponent<engine::RectTransform>();
        r->SetSizeDelta({120, 60});
        go->AddComponent<engine::Image>();
        auto* anim = go->AddComponent<Base::UIAnim>();
        if (i % 2) anim->animationIn = Base::AnimType::FadeIn;
        anim->Show();
    }
}

void Report(benchmark::State& state, long before) {
    state.counters["allocations_per_frame"] =
        static_cast<double>(benchsupport::Allocations() - before) /
        static_cast<double>(state.iterations());
}

void BM_MenuFrameWithStateListenersAndIdlePanels(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string data =
        (std::filesystem::temp_directory_path() / "kickstand-bench-ui").string();
    std::filesystem::create_directories(data);
    engine::Application::SetHeadless(true);
    engine::Screen::SetSize(1280, 720);
    app::ConfigureProject(KS_SOURCE_DIR "/assets");
    app::RegisterComponents();
    engine::Preferences::Open(data);
    {
        engine::Engine engine;
        app::AddEngineSystems(engine, engine::RenderMode::Headless, 1280, 720);
        engine::SceneManager::LoadScene("MainMenu");
        engine.RunFrames(2);
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        if (!canvas || !Base::GameStateManager::instance ||
            !canvas->GetComponent<Base::ScreenUtils>()) {
            state.SkipWithError(
                "the menu scene has no canvas with screen fitting or no state manager");
        } else {
            AddFrameworkPieces(canvas);
            engine.RunFrames(120);  // the panels' shows done, the menu settled
            const long before = benchsupport::Allocations();
            for (auto _ : state) engine.Tick(1.0 / 60);
            Report(state, before);
        }
        engine.NotifyQuit();
    }
    engine::Preferences::Close();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MenuFrameWithStateListenersAndIdlePanels)->Unit(benchmark::kMicrosecond);

void BM_FrameworkPiecesOnABareCanvas(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Screen::SetSize(1280, 720);
    app::RegisterComponents();
    engine::Engine engine;
    app::AddEngineSystems(engine, engine::RenderMode::Headless, 1280, 720);
    engine::GameObject::Create("GameStateManager")->AddComponent<Base::GameStateManager>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>()->uiScaleMode =
        engine::UiScaleMode::ScaleWithScreenSize;
    canvas->AddComponent<Base::ScreenUtils>();
    canvas->AddComponent<Base::UIAnimManager>();
    // A note with its refresh, watching a text that stays the same.
    engine::GameObject* note = engine::GameObject::Create("Note", canvas->transform());
    note->AddComponent<engine::RectTransform>();
    auto* text =
        engine::GameObject::Create("Text", note->transform())->AddComponent<engine::Text>();
    text->gameObject()->AddComponent<engine::RectTransform>();
    note->AddComponent<Base::ContentFitterRefresh>()->contentText = text;
    AddFrameworkPieces(canvas);
    Base::GameStateManager::Main();
    engine.RunFrames(120);
    const long before = benchsupport::Allocations();
    for (auto _ : state) engine.Tick(1.0 / 60);
    Report(state, before);
}
BENCHMARK(BM_FrameworkPiecesOnABareCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// A headless ride: an engine with physics, input, tweens, animators, audio (no device), UI and a
// headless renderer, the game scene loaded for a level and a bike, and input driven by a
// script. Used by the ride tests and the ride benchmark (so it stays free of gtest).
#include <memory>
#include <string>

#include "app/Setup.h"
#include "app/Systems.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "data/GameConfiguration.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "menus/home/MainMenu.h"
#include "ride/session/GameManager.h"
#include "startup/SplashEntry.h"
#include "tests/ride/HeldOnRecord.h"

namespace ridetest {

class RideHarness {
public:
    static constexpr double kFrame = 1.0 / 60.0;  // (s) one frame of the ride

    // dataDir: where the preference store lives; assetsRoot: the assets folder.
    RideHarness(const std::string& dataDir, const std::string& assetsRoot) {
        engine::Application::SetHeadless(true);
        engine::Screen::SetSize(1280, 720);
        app::ConfigureProject(assetsRoot);
        app::RegisterComponents();
        engine::Preferences::Open(dataDir);
        startup::OpenWithoutSplash();  // a fixture's run opens where its test says, not at a splash
        // The same systems, in the same order, as a headless run of the game.
        app::AddEngineSystems(engine_, engine::RenderMode::Headless, 1280, 720);
        input_ = engine_.GetSystem<engine::InputSystem>();
    }
    ~RideHarness() { engine::Preferences::Close(); }
    RideHarness(const RideHarness&) = delete;
    RideHarness& operator=(const RideHarness&) = delete;

    engine::Engine& engine() { return engine_; }

    // Loads the game scene for this level and bike and runs until the session has started
    // (the load applies at the end of a frame, the session starts in the next).
    GameManager* StartRide(int level, int bike) {
        MainMenu::CurrentLevel = level;
        MainMenu::CurrentBike = bike;
        engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
        Frames(2);
        return GameManager::instance;
    }
    // After a reload asked for by the session: the frame that applies it and the next.
    GameManager* AfterReload() {
        Frames(2);
        return GameManager::instance;
    }

    // The scripted input from now on (times are from the engine's start).
    void Drive(engine::InputScript script) { input_->SetScript(std::move(script)); }

    void Frames(int n) { engine_.RunFrames(n, kFrame); }
    // Frames until the condition holds or the seconds of real frames run out; true if it held.
    template <typename Pred> bool RunUntil(Pred done, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    GameManager* session() const { return GameManager::instance; }
    std::string activeScene() const {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }

private:
    engine::Engine engine_;
    engine::InputSystem* input_ = nullptr;
};

}  // namespace ridetest

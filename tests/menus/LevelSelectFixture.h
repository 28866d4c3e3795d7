#pragma once
// A headless engine (input injected, physics, UI) with the preference store in a temporary
// folder and a menu controller with its panels and eight showcase bikes, for the level
// selection, garage, daily reward and coin tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GameConfiguration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "menus/home/MainMenu.h"
#include "ride/session/GameManager.h"
#include "tests/support/TempFolder.h"

namespace levelmenustest {

class MenuFixture : public testing::Test {
protected:
    static constexpr int kBikes = 8;

    MenuFixture() {
        engine::Screen::SetSize(1280, 720);
        GameConfiguration::ResetToLaunchValues();
        GameManager::ResetStatics();
        engine::Resources::SetRoot(assets.path());
        engine::Preferences::Open(data.path());
        engine_.AddSystem(std::make_unique<engine::InputSystem>(engine::InputSystem::Source::Injected));
        engine_.AddSystem(std::make_unique<engine::PhysicsWorld>());
        engine_.AddSystem(std::make_unique<engine::UiSystem>());
        MainMenu::CurrentLevel = 1;
        MainMenu::CurrentBike = 0;
    }
    ~MenuFixture() override {
        engine::Preferences::Close();
        GameConfiguration::ResetToLaunchValues();
        GameManager::ResetStatics();
    }

    static engine::GameObject* Panel(const std::string& name, bool active) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(active);
        return go;
    }

    // A menu controller with its panels and showcase bikes, started.
    MainMenu* MakeMenu() {
        engine::GameObject* go = engine::GameObject::Create("Menu");
        go->SetActive(false);
        MainMenu* menu = go->AddComponent<MainMenu>();
        menu->garragePanel = Panel("Home", true);
        menu->LevelSelectionPanel = Panel("Level Selection", false);
        menu->LoadingPanel = Panel("Loading", false);
        menu->weeklyRewardPanel = Panel("Daily Reward", true);
        menu->mainMenuEnviornment = Panel("Scenery", true);
        for (int i = 0; i < kBikes; ++i) menu->bikemodels.emplace_back(Panel("Showcase " + std::to_string(i), i == 0));
        go->SetActive(true);
        Frames(1);
        return menu;
    }

    // A widget with a rectangle, an image and a button.
    static engine::GameObject* MakeButton(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        return go;
    }

    static engine::Text* MakeText(const std::string& name, const std::string& value = "",
                                  engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::RectTransform>();
        auto* t = go->AddComponent<engine::Text>();
        t->SetText(value);
        return t;
    }

    // Whether the menu began a level start (its loading panel is up).
    static bool LevelStarted(MainMenu* menu) { return menu->LoadingPanel && menu->LoadingPanel->activeSelf(); }
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }

    void Frames(int n) { engine_.RunFrames(n, 1.0 / 60.0); }

    testsupport::TempFolder data;
    testsupport::TempFolder assets;
    engine::Engine engine_;
};

}  // namespace levelmenustest

/*
 * Gives each menu test its own freshly reset game process and the means to drive it. OpenMenu
 * loads the scene and returns the live menu; a test then calls the menu directly, clicks objects
 * by path or injects keys and pad buttons, and moves time on with Frames. Scene and Shown read the
 * outcome.
 */
#pragma once
// The menus on the real assets: a headless engine with input injection, the preference store,
// the save file and the services' files in a temporary folder, a fixed clock, the URL opener
// captured, and the process-wide menu, ride, data and services state reset before and after.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/vocabulary/AdsSettings.h"
#include "data/DataManager.h"
#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "data/Progress.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "menus/daily/ClaimClock.h"
#include "menus/daily/LastClaim.h"
#include "menus/home/MainMenu.h"
#include "ride/session/GameManager.h"
#include "services/DebugMode.h"
#include "services/FirebaseManager.h"
#include "startup/AdsSplashController.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace menumain {

class MenuTest : public testing::Test {
protected:
    // The data path and the clock are set before the harness is made, so what it reads while
    // starting comes from the temporary folder and the fixed time.
    MenuTest() {
        ResetProcess();
        engine::Application::SetPersistentDataPath(data.path());
        ClaimClock::SetNow(ClaimClock::Make(2026, 12, 22, 12, 0, 0));
        harness = std::make_unique<ridetest::RideHarness>(data.path(), KS_SOURCE_DIR "/assets");
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    // The harness goes first, while the test's folder and clock still hold. The URL opener
    // captures this object and must be removed before the object is gone.
    ~MenuTest() override {
        harness.reset();
        engine::Application::SetUrlOpener(nullptr);
        ClaimClock::SetNow(std::nullopt);
        engine::Application::SetPersistentDataPath(programData_);
        ResetProcess();
    }
    static void ResetProcess() {
        testsupport::ResetGameProcess();
    }

    // Loads the menu scene and runs until its start has run.
    MainMenu* OpenMenu() {
        // The load needs frames to take effect. The returned menu belongs to that scene, so a
        // pointer from an earlier call must not be used after another load.
        engine::SceneManager::LoadScene(GameConfiguration::MENU_SCENE);
        Frames(2);
        return MainMenu::Instance.get();
    }
    void Frames(int n) { harness->Frames(n); }
    std::string Scene() const { return harness->activeScene(); }

    // Splits at the first slash: "Canvas/Home/Garage" finds the root "Canvas" and then
    // "Home/Garage" below it. A path without a slash gives the root itself, and a missing part
    // gives null.
    static engine::GameObject* Object(const std::string& path) {
        const auto slash = path.find('/');
        engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    // Reads the object's own flag, not its parents': a panel switched on under a hidden parent
    // still counts as shown. Null counts as hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
    // Runs no frame, so effects that need one appear only after a call to Frames.
    static void Click(const std::string& path) {
        engine::GameObject* go = Object(path);
        ASSERT_NE(go, nullptr) << path;
        engine::EventSystem::Click(go);
    }
    // Press and release get a frame each, so that code polling the input once a frame sees both
    // changes.
    void Key(const char* key) {
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(1);
    }
    void Pad(const char* button) {
        engine::Input::InjectGamepadButton(0, button, true);
        Frames(1);
        engine::Input::InjectGamepadButton(0, button, false);
        Frames(1);
    }

    // Member initialisers run before the constructor's body, so this keeps the path as it was
    // before the test folder replaced it.
    std::string programData_ = engine::Application::persistentDataPath();
    testsupport::TempFolder data;
    std::unique_ptr<ridetest::RideHarness> harness;
    std::vector<std::string> opened;  // addresses handed to the system's URL handler
};

}  // namespace menumain

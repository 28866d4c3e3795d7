#pragma once
// The consent stand-in on its own: the stand-ins' test folder and engine, the UI components its
// form is made of, the player's input, and the form's widgets found by name, pressed as a player
// would press them.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"
#include "sdk/consent/ConsentForm.h"
#include "sdk/consent/ConsentInformation.h"
#include "sdk/consent/ConsentStore.h"
#include "tests/sdk/StandInFixture.h"

namespace consenttest {

// What one call's callback received (and on which thread kind it ran).
struct Answers {
    std::vector<std::optional<sdk::FormError>> received;
    sdk::ConsentCallback Callback() {
        return [this](std::optional<sdk::FormError> e) { received.push_back(std::move(e)); };
    }
};

class ConsentTest : public sdktest::StandInTest {
public:
    ConsentTest() {
        static const bool registered = [] {
            engine::RegisterUiComponents();
            return true;
        }();
        (void)registered;
    }

    // The engine with the player's input.
    engine::Engine& Engine() {
        engine::Engine& e = StandInTest::Engine();
        if (!e.GetSystem<engine::InputSystem>())
            e.AddSystem(std::make_unique<engine::InputSystem>());
        return e;
    }
    void Frames(int n) {
        Engine();
        StandInTest::Frames(n);
    }

    void Stored(const std::string& json) {
        std::filesystem::create_directories(folder / "sdk");
        testsupport::WriteFile(folder / "sdk/consent-state.json", json);
    }
    // The form's object by its path under the form ("Box/Ask/Consent"), when it is made.
    static engine::GameObject* Form(const std::string& path = "") {
        engine::GameObject* root = engine::GameObject::Find("ConsentForm");
        if (!root || path.empty()) return root;
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static bool Visible(const std::string& path) {
        engine::GameObject* go = Form(path);
        return go && go->activeInHierarchy();
    }
    // A mouse click at the widget's centre.
    void ClickAt(const std::string& path) {
        engine::GameObject* go = Form(path);
        ASSERT_NE(go, nullptr) << path;
        engine::UiSystem::Get().UpdateLayout();  // a form shown this frame is laid out first
        const engine::Vector2 c = go->GetComponent<engine::RectTransform>()->worldRect().center();
        engine::Input::InjectPointer(c, 0, true);
        Frames(1);
        engine::Input::InjectPointer(c, 0, false);
        Frames(1);
    }
    void TapAt(const std::string& path) {
        engine::GameObject* go = Form(path);
        ASSERT_NE(go, nullptr) << path;
        engine::UiSystem::Get().UpdateLayout();  // a form shown this frame is laid out first
        const engine::Vector2 c = go->GetComponent<engine::RectTransform>()->worldRect().center();
        engine::Input::InjectTouch(1, engine::TouchPhase::Began, c);
        Frames(1);
        engine::Input::InjectTouch(1, engine::TouchPhase::Ended, c);
        Frames(1);
    }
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
    // Runs frames until the form shows (at most n); whether it did.
    bool UntilFormShows(int n = 120) {
        for (int i = 0; i < n && !sdk::ConsentForm::IsShowing(); ++i) Frames(1);
        return sdk::ConsentForm::IsShowing();
    }
    void Update(Answers& answers, sdk::ConsentRequestParameters parameters = {}) {
        Engine();
        sdk::ConsentInformation::Update(parameters, answers.Callback());
    }
};

}  // namespace consenttest

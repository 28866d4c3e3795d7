#include "ride/controls/keyboardControls.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ride/session/GameManager.h"
#include "ride/controls/controlHub.h"

using engine::Input;

void keyboardControls::Start() {
    ctrlHub = engine::GameObject::Find("GameScenario");
    outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : nullptr;
}

namespace {

// Held: +0.1 a frame toward 1, the other key toward -1, neither: 0.
float ShiftAxis(float value, bool up, bool down) {
    if (up) return std::min(value + 0.1f, 1.0f);
    if (down) return std::max(value - 0.1f, -1.0f);
    return 0;
}

}  // namespace

void keyboardControls::HudKeys(const GameManager& session, controlHub& record) {
    static constexpr std::array<std::pair<const char*, ControlAction>, kHeldKeys> kKeys{{
        {kThrottleKey, ControlAction::Throttle},
        {kNitroKey, ControlAction::Nitro},
        {kBrakeKey, ControlAction::Brake},
        {kLeanForwardKey, ControlAction::LeanRight},
        {kLeanBackKey, ControlAction::LeanLeft},
    }};
    // The HUD up since the last frame: the panel whose button closed it may have taken the
    // press in this frame before the HUD came back.
    const bool hudUp = !session.HUDPanel || session.HUDPanel->activeInHierarchy();
    const bool riding = hudUp && hudWasUp_;
    const bool back = riding && !hudWasRiding_;
    hudWasUp_ = hudUp;
    hudWasRiding_ = riding;
    for (int i = 0; i < kHeldKeys; ++i) {
        const auto& [key, action] = kKeys[static_cast<std::size_t>(i)];
        bool& ridden = ridden_[static_cast<std::size_t>(i)];
        const bool pressed = Input::GetKeyDown(key), released = Input::GetKeyUp(key), held = Input::GetKey(key);
        auto release = [&] {
            if (!ridden) return;
            ridden = false;
            record.Press(action, false);
        };
        // Both edges in one frame: held at its end, the key was let go and pressed again;
        // otherwise pressed and let go.
        if (released && held) release();
        if (pressed && riding) {
            ridden = true;
            record.Press(action, true);
        } else if (back && ridden && held) {
            record.Press(action, true);  // held through the pause, which let go of the control
        }
        if (released && !held) release();
    }
    if (Input::GetKeyDown(kJumpKey) && riding) record.Press(ControlAction::Jump, true);
}

void keyboardControls::Update() {
    controlHub* record = outsideControls.get();
    if (!record) return;
    if (const GameManager* session = GameManager::instance.get()) HudKeys(*session, *record);
    record->fullThrottle = Input::GetKey("2");
    record->VerticalMassShift = ShiftAxis(record->VerticalMassShift, Input::GetKey("f"), Input::GetKey("v"));
    record->HorizontalMassShift = ShiftAxis(record->HorizontalMassShift, Input::GetKey("e"), Input::GetKey("q"));
    if (Input::GetKeyDown("z")) record->ESPMode = !record->ESPMode;
    record->restartBike = Input::GetKey("r");
    record->fullRestartBike = Input::GetKey("right shift");
    record->reverse = Input::GetKeyDown("c");
}

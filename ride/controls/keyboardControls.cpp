#include "ride/controls/keyboardControls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ride/session/GameManager.h"
#include "ride/controls/controlHub.h"

using engine::Input;

void keyboardControls::Start() {
    ctrlHub = engine::GameObject::Find("GameScenario");
    outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : nullptr;
}

float keyboardControls::ThrottleRamp(float vertical, bool throttle, bool nitro) {
    if (throttle || nitro) {
        if (vertical <= 0)
            vertical = 0.1f * 1.3f;
        else if (vertical <= 0.5f)
            vertical *= 1.3f;
        if (nitro) vertical = 0.9f;
    } else if (vertical > 0) {
        vertical -= 0.3f;
    } else {
        // Braking: growing without a bound it would reach infinity some 14 s after a release.
        vertical = std::max(vertical * 1.112f, -1.0f);
    }
    return vertical;
}

namespace {

// Held: +0.1 a frame toward 1, the other key toward -1, neither: 0.
float ShiftAxis(float value, bool up, bool down) {
    if (up) return std::min(value + 0.1f, 1.0f);
    if (down) return std::max(value - 0.1f, -1.0f);
    return 0;
}

}  // namespace

void keyboardControls::HudKeys(GameManager& session) {
    using Handler = void (*)(GameManager&, bool);
    struct HeldKey {
        const char* key;
        Handler handler;
    };
    static constexpr std::array<HeldKey, kHeldKeys> kKeys{{
        {kThrottleKey, [](GameManager& s, bool on) { s.isThrottledefine(on); }},
        {kNitroKey, [](GameManager& s, bool on) { s.isNitrodefine(on); }},
        {kBrakeKey, [](GameManager& s, bool on) { s.isBrakebackward = on; }},
        {kLeanForwardKey, [](GameManager& s, bool on) { s.isRightside = on; }},
        {kLeanBackKey, [](GameManager& s, bool on) { s.isleftside = on; }},
    }};
    // The HUD up since the last frame: the panel whose button closed it may have taken the
    // press in this frame before the HUD came back.
    const bool hudUp = !session.HUDPanel || session.HUDPanel->activeInHierarchy();
    const bool riding = hudUp && hudWasUp_;
    const bool back = riding && !hudWasRiding_;
    hudWasUp_ = hudUp;
    hudWasRiding_ = riding;
    for (int i = 0; i < kHeldKeys; ++i) {
        const HeldKey& k = kKeys[static_cast<std::size_t>(i)];
        bool& ridden = ridden_[static_cast<std::size_t>(i)];
        const bool pressed = Input::GetKeyDown(k.key), released = Input::GetKeyUp(k.key),
                   held = Input::GetKey(k.key);
        auto release = [&] {
            if (!ridden) return;
            ridden = false;
            k.handler(session, false);
        };
        // Both edges in one frame: held at its end, the key was let go and pressed again;
        // otherwise pressed and let go.
        if (released && held) release();
        if (pressed && riding) {
            ridden = true;
            k.handler(session, true);
        } else if (back && ridden && held) {
            k.handler(session, true);  // held through the pause, which let go of the control
        }
        if (released && !held) release();
    }
    if (Input::GetKeyDown(kJumpKey) && riding) session.jump();
}

void keyboardControls::Update() {
    controlHub* record = outsideControls.get();
    if (!record) return;
    if (GameManager* session = GameManager::instance.get()) {
        HudKeys(*session);
        record->left = session->isleftside;
        record->right = session->isRightside;
        if (session->isThrottleforward || session->isNitro) record->rearBrakeOn = false;
        record->Vertical = ThrottleRamp(record->Vertical, session->isThrottleforward, session->isNitro);
        record->rearBrakeOn = session->isBrakebackward;
    }
    if (Input::GetKey("2")) record->Vertical = 1;
    record->VerticalMassShift = ShiftAxis(record->VerticalMassShift, Input::GetKey("f"), Input::GetKey("v"));
    record->HorizontalMassShift = ShiftAxis(record->HorizontalMassShift, Input::GetKey("e"), Input::GetKey("q"));
    if (Input::GetKeyDown("z")) record->ESPMode = !record->ESPMode;
    record->restartBike = Input::GetKey("r");
    record->fullRestartBike = Input::GetKey("right shift");
    record->reverse = Input::GetKeyDown("c");
}

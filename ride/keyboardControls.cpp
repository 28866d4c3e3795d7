/*
 * Turns key presses into the session's control flags, and those flags into the controlHub record,
 * once a frame. Start finds the record on "GameScenario"; without one Update does nothing. With a
 * session present, key edges change its flags, then the flags set the record's lean, throttle and
 * brake. The remaining keys write straight to the record and work without a session.
 */
#include "ride/keyboardControls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ride/GameManager.h"
#include "ride/controlHub.h"

using engine::Input;

void keyboardControls::Start() {
    ctrlHub = engine::GameObject::Find("GameScenario");
    outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : nullptr;
}

float keyboardControls::ThrottleRamp(float vertical, bool throttle, bool nitro) {
    if (throttle || nitro) {
        // From 0, held throttle gives 0.13, 0.169, 0.22, 0.286, 0.371, 0.483 and 0.627, then
        // stops, as only values up to 0.5 grow. Above that the value is kept, so throttle held
        // after nitro stays at 0.9.
        if (vertical <= 0)
            vertical = 0.1f * 1.3f;
        else if (vertical <= 0.5f)
            vertical *= 1.3f;
        if (nitro) vertical = 0.9f;
    } else if (vertical > 0) {
        vertical -= 0.3f;
    } else {
        // Zero stays zero; only a value already negative grows, by 11.2% a frame.
        vertical *= 1.112f;
    }
    return vertical;
}

namespace {

// Held: +0.1 a frame toward 1, the other key toward -1, neither: 0.
float ShiftAxis(float value, bool up, bool down) {
    // With both keys held, up wins.
    if (up) return std::min(value + 0.1f, 1.0f);
    if (down) return std::max(value - 0.1f, -1.0f);
    return 0;
}

}  // namespace

void keyboardControls::Update() {
    controlHub* record = outsideControls.get();
    if (!record) return;
    if (GameManager* session = GameManager::instance.get()) {
        // Only key edges write the flags, so an idle keyboard leaves a held HUD button alone.
        if (Input::GetKeyDown(kThrottleKey)) session->isThrottledefine(true);
        if (Input::GetKeyUp(kThrottleKey)) session->isThrottledefine(false);
        if (Input::GetKeyDown(kNitroKey)) session->isNitrodefine(true);
        if (Input::GetKeyUp(kNitroKey)) session->isNitrodefine(false);
        if (Input::GetKeyDown(kBrakeKey)) session->isBrakebackward = true;
        if (Input::GetKeyUp(kBrakeKey)) session->isBrakebackward = false;
        if (Input::GetKeyDown(kLeanForwardKey)) session->isRightside = true;
        if (Input::GetKeyUp(kLeanForwardKey)) session->isRightside = false;
        if (Input::GetKeyDown(kLeanBackKey)) session->isleftside = true;
        if (Input::GetKeyUp(kLeanBackKey)) session->isleftside = false;
        if (Input::GetKeyDown(kJumpKey)) session->jump();

        record->left = session->isleftside;
        record->right = session->isRightside;
        if (session->isThrottleforward || session->isNitro) record->rearBrakeOn = false;
        record->Vertical = ThrottleRamp(record->Vertical, session->isThrottleforward, session->isNitro);
        record->rearBrakeOn = session->isBrakebackward;
    }
    // Comes after the ramp so that it overrides this frame's throttle.
    if (Input::GetKey("2")) record->Vertical = 1;
    record->VerticalMassShift = ShiftAxis(record->VerticalMassShift, Input::GetKey("f"), Input::GetKey("v"));
    record->HorizontalMassShift = ShiftAxis(record->HorizontalMassShift, Input::GetKey("e"), Input::GetKey("q"));
    if (Input::GetKeyDown("z")) record->ESPMode = !record->ESPMode;
    record->restartBike = Input::GetKey("r");
    record->fullRestartBike = Input::GetKey("right shift");
    // True for one frame per press, so holding the key does not toggle again.
    record->reverse = Input::GetKeyDown("c");
}

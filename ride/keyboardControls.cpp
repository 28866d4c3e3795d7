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
        if (vertical <= 0)
            vertical = 0.1f * 1.3f;
        else if (vertical <= 0.5f)
            vertical *= 1.3f;
        if (nitro) vertical = 0.9f;
    } else if (vertical > 0) {
        vertical -= 0.3f;
    } else {
        vertical *= 1.112f;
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

void keyboardControls::Update() {
    controlHub* record = outsideControls.get();
    if (!record) return;
    if (GameManager* session = GameManager::instance.get()) {
        if (Input::GetKeyDown("space")) session->isThrottledefine(true);
        if (Input::GetKeyUp("space")) session->isThrottledefine(false);
        if (Input::GetKeyDown("left shift")) session->isNitrodefine(true);
        if (Input::GetKeyUp("left shift")) session->isNitrodefine(false);
        if (Input::GetKeyDown("s")) session->isBrakebackward = true;
        if (Input::GetKeyUp("s")) session->isBrakebackward = false;
        if (Input::GetKeyDown("a")) session->isRightside = true;
        if (Input::GetKeyUp("a")) session->isRightside = false;
        if (Input::GetKeyDown("d")) session->isleftside = true;
        if (Input::GetKeyUp("d")) session->isleftside = false;
        if (Input::GetKeyDown("w")) session->jump();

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

#include "ride/controls/GamepadControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ride/controls/controlHub.h"
#include "ride/session/GameManager.h"

using engine::Input;

namespace {

// Presses or lets go of the control on each change of its pad input.
void Edge(bool& held, bool now, ControlAction action, controlHub& record) {
    if (now == held) return;
    held = now;
    record.Press(action, now);
}

bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

void GamepadControls::Update() {
    GameManager* session = GameManager::instance.get();
    if (!session || !Input::IsGamepadConnected(pad)) return;
    if (!hub_) hub_ = controlHub::Find();
    controlHub* record = hub_.get();
    if (!record) return;

    // The HUD up since the last frame: a press in the frame it comes back (the panel's button
    // that closed the panel) is not the ride's.
    const bool hudUp = !session->HUDPanel || Shown(session->HUDPanel);
    const bool riding = hudUp && hudWasUp_;
    hudWasUp_ = hudUp;
    if (riding) {
        Ride(*record);
    } else {
        // The HUD went (pause, the end of the ride): the pad lets go of its controls as the
        // HUD's buttons do, and one still held when the HUD comes back presses anew.
        Edge(throttle_, false, ControlAction::Throttle, *record);
        Edge(brake_, false, ControlAction::Brake, *record);
        Edge(leanBack_, false, ControlAction::LeanLeft, *record);
        Edge(leanForward_, false, ControlAction::LeanRight, *record);
        Edge(nitro_, false, ControlAction::Nitro, *record);
    }

    if (Input::GetGamepadButtonDown(pad, "start")) {
        if (Shown(session->LevelPausePanel))
            session->Buttonsargs("Resume");
        else if (!Shown(session->LevelFailedPanel) && !Shown(session->LevelCompletepanel))
            session->Buttonsargs("Pause");
    }
    if (Input::GetGamepadButtonDown(pad, "b")) session->BackKey();
}

void GamepadControls::Ride(controlHub& record) {
    Edge(throttle_, Input::GetGamepadAxis(pad, "righttrigger") > triggerThreshold, ControlAction::Throttle, record);
    Edge(brake_, Input::GetGamepadAxis(pad, "lefttrigger") > triggerThreshold, ControlAction::Brake, record);
    // SDL reports +y down: pulled back on the stick is +y.
    const float x = Input::GetGamepadAxis(pad, "leftx"), y = Input::GetGamepadAxis(pad, "lefty");
    Edge(leanBack_, x < -stickThreshold || y > stickThreshold, ControlAction::LeanLeft, record);
    Edge(leanForward_, x > stickThreshold || y < -stickThreshold, ControlAction::LeanRight, record);
    Edge(nitro_, Input::GetGamepadButton(pad, "x"), ControlAction::Nitro, record);
    if (Input::GetGamepadButtonDown(pad, "a")) record.Press(ControlAction::Jump, true);
}

#include "ride/controls/GamepadControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ride/session/GameManager.h"

using engine::Input;

namespace {

// Calls the handler on each change of a held control.
template <typename Handler> void Edge(bool& held, bool now, Handler&& handler) {
    if (now == held) return;
    held = now;
    handler(now);
}

bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

void GamepadControls::Update() {
    GameManager* session = GameManager::instance.get();
    if (!session || !Input::IsGamepadConnected(pad)) return;

    // The HUD up since the last frame: a press in the frame it comes back (the panel's button
    // that closed the panel) is not the ride's.
    const bool hudUp = !session->HUDPanel || Shown(session->HUDPanel);
    const bool riding = hudUp && hudWasUp_;
    hudWasUp_ = hudUp;
    if (riding) {
        Ride(*session);
    } else {
        // The HUD went (pause, the end of the ride): the pad lets go of its controls as the
        // HUD's buttons do, and one still held when the HUD comes back presses anew.
        Edge(throttle_, false, [session](bool on) { session->isThrottledefine(on); });
        Edge(brake_, false, [session](bool on) { session->isbrakedefine(on); });
        Edge(leanBack_, false, [session](bool on) { session->isLeftdefine(on); });
        Edge(leanForward_, false, [session](bool on) { session->isrightdefine(on); });
        Edge(nitro_, false, [session](bool on) { session->isNitrodefine(on); });
    }

    if (Input::GetGamepadButtonDown(pad, "start")) {
        if (Shown(session->LevelPausePanel))
            session->Buttonsargs("Resume");
        else if (!Shown(session->LevelFailedPanel) && !Shown(session->LevelCompletepanel))
            session->Buttonsargs("Pause");
    }
    if (Input::GetGamepadButtonDown(pad, "b")) session->BackKey();
}

void GamepadControls::Ride(GameManager& session) {
    Edge(throttle_, Input::GetGamepadAxis(pad, "righttrigger") > triggerThreshold,
         [&session](bool on) { session.isThrottledefine(on); });
    Edge(brake_, Input::GetGamepadAxis(pad, "lefttrigger") > triggerThreshold,
         [&session](bool on) { session.isbrakedefine(on); });
    // SDL reports +y down: pulled back on the stick is +y.
    const float x = Input::GetGamepadAxis(pad, "leftx"), y = Input::GetGamepadAxis(pad, "lefty");
    Edge(leanBack_, x < -stickThreshold || y > stickThreshold, [&session](bool on) { session.isLeftdefine(on); });
    Edge(leanForward_, x > stickThreshold || y < -stickThreshold,
         [&session](bool on) { session.isrightdefine(on); });
    Edge(nitro_, Input::GetGamepadButton(pad, "x"), [&session](bool on) { session.isNitrodefine(on); });
    if (Input::GetGamepadButtonDown(pad, "a")) session.jump();
}

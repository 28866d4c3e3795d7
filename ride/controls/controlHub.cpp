/*
 * Collects control presses into held flags and turns them, once a frame, into the record's axes
 * and switches. Press only updates the flags and tells onPress; LateUpdate then copies the leans
 * and the rear brake and feeds the previous Vertical through ThrottleRamp. Until a first press
 * sets driven_, LateUpdate leaves the values alone, except that fullThrottle still sets Vertical
 * to 1.
 */
#include "ride/controls/controlHub.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "ride/bike/BikeController.h"
#include "ride/session/GameManager.h"

controlHub* controlHub::Find() {
    engine::GameObject* scenario = engine::GameObject::Find("GameScenario");
    return scenario ? scenario->GetComponent<controlHub>() : nullptr;
}

void controlHub::Press(ControlAction action, bool pressed) {
    switch (action) {
    case ControlAction::Throttle: held.throttle = pressed; break;
    case ControlAction::Nitro: held.nitro = pressed; break;
    case ControlAction::Brake: held.brake = pressed; break;
    case ControlAction::LeanLeft: held.leanBack = pressed; break;
    case ControlAction::LeanRight: held.leanForward = pressed; break;
    // Jump has no held flag: its press goes on to onPress, its release returns before driven_ or
    // onPress.
    case ControlAction::Jump:
        if (!pressed) return;
        break;
    }
    driven_ = true;
    if (onPress) onPress(action, pressed);
}

void controlHub::ReleasePedalsAndLeans() {
    held.leanForward = held.throttle = held.brake = held.leanBack = false;
}

// Clears only the flag: keyboard and gamepad send changes, not states, so a lean still pressed
// does not set it again.
void controlHub::StopLean(ControlAction lean) {
    if (lean == ControlAction::LeanLeft) held.leanBack = false;
    else if (lean == ControlAction::LeanRight) held.leanForward = false;
}

void controlHub::Steer(float throttleAxis, float steering) {
    Vertical = throttleAxis;
    Horizontal = steering;
}

void controlHub::ShiftWeight(float foreAft, float sideways) {
    VerticalMassShift = foreAft;
    HorizontalMassShift = sideways;
}

void controlHub::LetGoOfStick() {
    Vertical = Horizontal = 0;
    VerticalMassShift = HorizontalMassShift = 0;
    rearBrakeOn = restartBike = fullRestartBike = reverse = false;
}

// Throttle from rest gives 0.13, 0.169, 0.22, 0.286, 0.371, 0.483, 0.627; above 0.5 the factor no
// longer applies. Let go there, it runs 0.327, 0.027, -0.273, -0.303 and on to -1. An axis at
// exactly 0 stays 0 with nothing held.
float controlHub::ThrottleRamp(float vertical, bool throttle, bool nitro) {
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

void controlHub::Update() {
    GameManager* session = GameManager::instance.get();
    if (!session || !session->isCompleted) return;
    // The ride is over: hold the rear brake and, a moment later, kill the drift along the
    // course so the bike settles where it ended.
    rearBrakeOn = true;
    engine::Ref<engine::GameObject> bike = session->playerBike;
    Invoke(
        [bike] {
            // Tested when the call fires, as the bike may be gone 0.4 s later.
            if (!bike) return;
            auto* controller = bike->GetComponent<BikeController>();
            if (!controller || !controller->m_body) return;
            engine::Vector3 v = controller->m_body->velocity();
            controller->m_body->SetVelocity({0, v.y, v.z});
        },
        0.4f);
}

void controlHub::LateUpdate() {
    if (driven_) {
        left = held.leanBack;
        right = held.leanForward;
        Vertical = ThrottleRamp(Vertical, held.throttle, held.nitro);
        rearBrakeOn = held.brake;
    }
    // Set after the ramp so that it wins over it.
    if (fullThrottle) Vertical = 1;
}

#pragma once
// The bike's control record, on the scene object named "GameScenario", and the one way into
// it. Every input source presses and lets go of the HUD's controls here (Press): the
// keyboard, the gamepad, the HUD's buttons, the scene's buttons through the session, a played
// timeline through the keyboard. Once a frame, after every source has had its Update, the held
// controls become the record (the throttle ramp, the lean switches, the rear brake). The dual
// stick and the keyboard's tuning keys set the axes and switches that need no ramp through
// the same object. The bike controller, the rider animation and the camera switcher read the
// record. When the ride has ended it holds the rear brake and, 0.4 s later, stops the bike's
// drift along the course.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ride/controls/ControlAction.h"

class controlHub : public engine::Behaviour {
public:
    float Vertical = 0;             // throttle axis: > 0 drives, > 0.9 full power, < 0 brakes
    float Horizontal = 0;           // steering, -1..1
    float VerticalMassShift = 0;    // rider weight forward (> 0) or back (< 0), -1..1
    float HorizontalMassShift = 0;  // rider weight sideways, -1..1
    bool ESPMode = false;           // stability: no centre-of-mass moves under throttle and brake
    bool rearBrakeOn = false;
    bool restartBike = false;       // upright where it stands, crash cleared
    bool fullRestartBike = false;   // with restartBike: back to (0, 1, -11)
    bool reverse = false;           // toggle reverse; the bike clears it at standstill
    bool left = false;              // lean torque (nose up for a bike facing +x)
    bool right = false;             // lean torque (nose down)

    HeldControls held;  // what the rider holds of the HUD's controls
    bool fullThrottle = false;  // the tuning key for full power, over the ramp

    // Hears each press and release once `held` has taken it (the session: its clock, the
    // exhaust and thruster effects, the jump's impulse).
    std::function<void(ControlAction, bool)> onPress;

    // The record on "GameScenario"; null (no warning) when the scene has none.
    static controlHub* Find();

    // A press (true) or release of a control; Jump acts on the press only.
    void Press(ControlAction action, bool pressed);
    // Lets go of the pedals and the leans (the pause); nitro stays as held.
    void ReleasePedalsAndLeans();
    // A lean that reached its limit lets go until it is pressed again (the bike reports it).
    void StopLean(ControlAction lean);

    // The dual stick's axes, taken as they are: the throttle axis and steering, and the
    // rider's weight fore-aft and sideways.
    void Steer(float throttleAxis, float steering);
    void ShiftWeight(float foreAft, float sideways);
    // The stick let go: the four axes and the stick's switches back to rest.
    void LetGoOfStick();

    // One frame's throttle ramp on the axis: held throttle climbs 0.13, 0.169, ... and stays
    // near 0.627; nitro gives 0.9; released, it falls by 0.3 and then grows below zero by
    // 1.112 a frame up to -1 (the bike only asks whether it brakes).
    static float ThrottleRamp(float vertical, bool throttle, bool nitro);

    void Update() override;
    void LateUpdate() override;

    template <typename F> static void Reflect(F& f) {
        f("Vertical", &controlHub::Vertical);
        f("Horizontal", &controlHub::Horizontal);
        f("VerticalMassShift", &controlHub::VerticalMassShift);
        f("HorizontalMassShift", &controlHub::HorizontalMassShift);
        f("ESPMode", &controlHub::ESPMode);
        f("rearBrakeOn", &controlHub::rearBrakeOn);
        f("restartBike", &controlHub::restartBike);
        f("fullRestartBike", &controlHub::fullRestartBike);
        f("reverse", &controlHub::reverse);
        f("left", &controlHub::left);
        f("right", &controlHub::right);
    }

private:
    // The held controls drive the record once a source has pressed one, so a record driven
    // only by the stick or set by hand keeps its values.
    bool driven_ = false;
};

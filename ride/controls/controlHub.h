#pragma once
// The bike's control record, on the scene object named "GameScenario". The control bridges
// (keyboard, HUD buttons, gamepad, dual joystick) write it once a frame; the bike controller,
// the rider animation and the camera switcher read it. When the ride has ended it holds the
// rear brake and, 0.4 s later, stops the bike's drift along the course.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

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

    // The record on "GameScenario"; null (no warning) when the scene has none.
    static controlHub* Find();

    void Update() override;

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
};

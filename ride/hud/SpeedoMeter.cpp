/*
 * Copies the bike's speed and engine speed on each physics step and prints the speed on its label
 * each frame.
 */
#include "ride/hud/SpeedoMeter.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "ride/bike/BikeController.h"

engine::Routine SpeedoMeter::SetSpeedometerSettings(std::string par) {
    if (par != "sport") co_return;
    topSpeedAngle = 0;
    topSpeed = 210;
    stopAngle = -215;
    topRPM = 12000;
    stopRPMAngle = -200;
    topRPMAngle = 0;
    co_await engine::WaitForSeconds{0.5f};
}

void SpeedoMeter::FixedUpdate() {
    if (!linkToBike) return;
    speed = linkToBike->bikeSpeed;
    RPM = linkToBike->EngineRPM;
}

void SpeedoMeter::Update() {
    // The sign is dropped and the cast cuts the fraction, so -42.9 shows as 42.
    if (speedText) speedText->SetText(std::to_string(static_cast<int>(std::fabs(speed))));
}

#pragma once
// The HUD's speed values, read from the bike each physics step. The dial is not drawn; only
// the values are kept (the HUD's speed text shows them).
#include "engine/core/Component.h"
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class Text;
}
class BikeController;

class SpeedoMeter : public engine::Behaviour {
public:
    float topSpeed = 0;       // (km/h) full scale
    float stopAngle = 0;      // (degrees) needle at rest
    float topSpeedAngle = 0;  // (degrees) needle at topSpeed
    float speed = 0;          // (km/h) the bike's speed this step
    float topRPM = 0;         // (rpm) full scale
    float stopRPMAngle = 0;
    float topRPMAngle = 0;
    float RPM = 0;            // (rpm) the engine speed this step
    engine::Ref<BikeController> linkToBike;  // set at session start
    engine::Ref<engine::Text> speedText;     // the HUD's speed label (km/h, whole numbers)

    template <typename F> static void Reflect(F& f) {
        f("topSpeed", &SpeedoMeter::topSpeed);
        f("stopAngle", &SpeedoMeter::stopAngle);
        f("topSpeedAngle", &SpeedoMeter::topSpeedAngle);
        f("topRPM", &SpeedoMeter::topRPM);
        f("stopRPMAngle", &SpeedoMeter::stopRPMAngle);
        f("topRPMAngle", &SpeedoMeter::topRPMAngle);
        f("speedText", &SpeedoMeter::speedText);
    }

    // "sport" sets the sport dial's scale, then waits 0.5 s; anything else does nothing.
    engine::Routine SetSpeedometerSettings(std::string par);

    void FixedUpdate() override;
    void Update() override;
};

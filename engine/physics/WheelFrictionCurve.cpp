/*
 * Turns slip into a friction coefficient through two joined cubics and a flat tail.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <cmath>

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float y;
    if (s <= extremumSlip) {
        // A zero extremumSlip peaks at once: slip 0 yields extremumValue instead of 0/0.
        float a = extremumSlip > 0 ? s / extremumSlip : 1.0f;
        y = extremumValue * (a + a * a - a * a * a);
    } else if (s < asymptoteSlip) {
        float b = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        y = extremumValue + (asymptoteValue - extremumValue) * (3 * b * b - 2 * b * b * b);
    } else {
        y = asymptoteValue;
    }
    return stiffness * y;
}

}  // namespace engine

#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// Where a wheel touches the ground, from the last step.
struct WheelHit {
    Vector3 point;              // contact point (world, m)
    Vector3 normal;             // ground normal (world, unit)
    Vector3 forwardDir;         // rolling direction on the ground plane (world, unit)
    Vector3 sidewaysDir;        // to the wheel's right on the ground plane (world, unit)
    float force = 0;            // tyre load along the normal (N)
    float forwardSlip = 0;      // positive braking, negative driving
    float sidewaysSlip = 0;     // angle of the sideways slide (rad), positive sliding right
    Collider* collider = nullptr;
};

}  // namespace engine

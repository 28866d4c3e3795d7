/*
 * Latches the start key, then rewrites the torque each frame, skipping a missing wheel.
 */
#include "ride/props/carScript.h"

#include "engine/input/Input.h"

void carScript::Update() {
    if (engine::Input::GetKeyDown("space")) go = true;
    if (!go) return;
    for (engine::WheelCollider* w : {wheelRR.get(), wheelRL.get()})
        if (w) w->motorTorque = static_cast<float>(enginePower);
}

/*
 * Accumulates yaw in its own copy, so outside turns get overwritten.
 */
#include "ride/props/Rotate.h"

#include "engine/core/Time.h"

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    angle.y += engine::Time::deltaTime() * kDegreesPerSecond;
    transform()->SetEulerAngles(angle);
}

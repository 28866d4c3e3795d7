/*
 * Closes part of the yaw and height gaps each frame, then puts the camera behind the target at the
 * new yaw and aims it.
 */
#include "ride/camera/SmoothFollow.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Mathf;

void SmoothFollow::LateUpdate() {
    if (!target) return;
    engine::Transform* followed = target->transform();
    const float dt = engine::Time::deltaTime();
    const float wantedYaw = followed->eulerAngles().y;
    const float wantedHeight = followed->position().y + height;
    engine::Transform* self = transform();
    // A 0.02 s frame closes 3 * 0.02 = 6% of the gap; the cap at 1 stops a long frame from
    // overshooting.
    const float yaw = Mathf::LerpAngle(self->eulerAngles().y, wantedYaw, Mathf::Min(rotationDamping * dt, 1));
    const float y = Mathf::Lerp(self->position().y, wantedHeight, Mathf::Min(heightDamping * dt, 1));
    engine::Vector3 position = followed->position() - engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3::forward() * distance;
    position.y = y;
    self->SetPosition(position);
    self->LookAt(*followed);
}

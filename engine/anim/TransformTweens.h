#pragma once
// Tween shortcuts for transforms. Each tween has the transform as its target (so
// Tween::Kill(transform) stops it) and dies with the transform's game object.
#include "engine/anim/Tween.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

Tween TweenPosition(Transform* t, Vector3 end, float seconds);
Tween TweenPositionX(Transform* t, float x, float seconds);
Tween TweenPositionY(Transform* t, float y, float seconds);
Tween TweenPositionZ(Transform* t, float z, float seconds);
Tween TweenLocalPosition(Transform* t, Vector3 end, float seconds);
Tween TweenLocalScale(Transform* t, Vector3 end, float seconds);
Tween TweenLocalScale(Transform* t, float uniformEnd, float seconds);
// Rotations take the shorter way to the end; Euler angles in degrees.
Tween TweenRotation(Transform* t, Quaternion end, float seconds);
Tween TweenRotation(Transform* t, Vector3 endEulerDegrees, float seconds);
Tween TweenLocalRotation(Transform* t, Quaternion end, float seconds);
Tween TweenLocalRotation(Transform* t, Vector3 endEulerDegrees, float seconds);
// A quick bounce of the scale by punch (an added offset) that settles back, vibrating
// `vibrato` times; the scale ends where it started.
Tween TweenPunchScale(Transform* t, Vector3 punch, float seconds, int vibrato = 10);

}  // namespace engine

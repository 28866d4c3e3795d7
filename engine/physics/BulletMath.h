#pragma once
// Internal to engine/physics: conversions between our math types and Bullet's. Both use
// the same component order and the same quaternion product, so values map one to one.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"

namespace engine::bt {

inline btVector3 To(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 From(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion To(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion From(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(To(q), To(p)); }

}  // namespace engine::bt

/*
 * Builds Bullet's sphere and works out its volume from one shared radius rule: radius 0.5 under
 * scale (1, -3, 2) gives 1.5 for both.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Largest(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale, bool) const {
    float r = std::fabs(radius) * Largest(scale);
    // Written as a negation so that a NaN radius yields no shape either.
    if (!(r > 0)) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

float SphereCollider::Volume(Vector3 scale) const {
    float r = std::fabs(radius) * Largest(scale);
    return 4.0f / 3.0f * 3.14159265f * r * r * r;
}

}  // namespace engine

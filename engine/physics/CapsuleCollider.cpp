/*
 * Reduces radius, height and axis under a world scale to one radius and cylinder length, from
 * which both the Bullet shape and the volume are made.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::Dimensions(Vector3 scale, float& r, float& cylinder) const {
    int axis = std::clamp(direction, 0, 2);
    float along = std::fabs(scale[axis]);
    // The section must stay round, so the larger cross scale wins: scale (1, 2, 3) along y gives
    // 3.
    float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    r = std::fabs(radius) * across;
    // Height includes both caps: radius 0.5 and height 2 leave a cylinder of 1, and height 1
    // leaves a sphere.
    cylinder = std::max(0.0f, std::fabs(height) * along - 2 * r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale, bool) const {
    float r, cylinder;
    Dimensions(scale, r, cylinder);
    // Written this way round, the test also rejects a NaN radius.
    if (!(r > 0)) return nullptr;
    switch (std::clamp(direction, 0, 2)) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

float CapsuleCollider::Volume(Vector3 scale) const {
    float r, cylinder;
    Dimensions(scale, r, cylinder);
    return 3.14159265f * r * r * (cylinder + 4.0f / 3.0f * r);
}

}  // namespace engine

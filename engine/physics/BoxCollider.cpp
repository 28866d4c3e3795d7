#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale, bool) const {
    Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    if (!(half.x > 0 && half.y > 0 && half.z > 0)) return nullptr;
    auto shape = std::make_unique<btBoxShape>(bt::To(half));
    // Bullet keeps its margin inside the box, so the box stays exactly its size.
    return shape;
}

float BoxCollider::Volume(Vector3 scale) const {
    return std::fabs(size.x * scale.x * size.y * scale.y * size.z * scale.z);
}

}  // namespace engine

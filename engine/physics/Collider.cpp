#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

Vector3 Collider::worldCenter() const { return transform()->TransformPoint(center); }

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

Collider::FullSignatureT Collider::FullSignature(Vector3 scale, bool inBody) const {
    Signature s = ShapeSignature();
    return {s[0], s[1], s[2], s[3], s[4], s[5], center.x, center.y, center.z, isTrigger ? 1.0f : 0.0f,
            scale.x, scale.y, scale.z, inBody ? 1.0f : 0.0f};
}

}  // namespace engine

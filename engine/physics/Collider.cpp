/*
 * Enters a collider into the physics world while it is enabled, and packs the values its shape
 * depends on into one array, so that a change can be found by comparison.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // A collider that has already left, or has outlived the world, has nothing to undo.
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

Vector3 Collider::worldCenter() const { return transform()->TransformPoint(center); }

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

bool Collider::SignatureUnchanged(Vector3 scale, bool inBody) const {
    const FullSignatureT& s = signature_;
    // These indices follow the layout FullSignature writes: shape 0 to 5, centre 6 to 8, trigger
    // 9, scale 10 to 12, body flag 13. Change both together.
    if (s[6] != center.x || s[7] != center.y || s[8] != center.z || s[9] != (isTrigger ? 1.0f : 0.0f) ||
        s[10] != scale.x || s[11] != scale.y || s[12] != scale.z || s[13] != (inBody ? 1.0f : 0.0f))
        return false;
    const Signature shape = ShapeSignature();
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (s[i] != shape[i]) return false;
    return true;
}

Collider::FullSignatureT Collider::FullSignature(Vector3 scale, bool inBody) const {
    Signature s = ShapeSignature();
    return {s[0], s[1], s[2], s[3], s[4], s[5], center.x, center.y, center.z, isTrigger ? 1.0f : 0.0f,
            scale.x, scale.y, scale.z, inBody ? 1.0f : 0.0f};
}

}  // namespace engine

/*
 * Describes a box by its edge lengths, which also feed the base class's change test, so that
 * editing them gets the shape rebuilt.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};  // full edge lengths in local space (m)

    template <typename F> static void Reflect(F& f) {
        Collider::Reflect(f);
        f("size", &BoxCollider::size);
    }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, bool inBody) const override;
    float Volume(Vector3 scale) const override;
    // A box needs three numbers; the remaining slots stay constant.
    Signature ShapeSignature() const override { return {size.x, size.y, size.z, 0, 0, 0}; }
};

}  // namespace engine

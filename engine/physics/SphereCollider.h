#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // in local space, scaled by the largest axis of the object's scale (m)

    template <typename F> static void Reflect(F& f) {
        Collider::Reflect(f);
        f("radius", &SphereCollider::radius);
    }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, bool inBody) const override;
    float Volume(Vector3 scale) const override;
    Signature ShapeSignature() const override { return {radius, 0, 0, 0, 0, 0}; }
};

}  // namespace engine

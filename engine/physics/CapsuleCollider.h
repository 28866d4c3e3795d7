#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Known limit: a capsule lying on a box collider can keep rolling by itself (Bullet finds
// their contact one point at a time); on triangle meshes it rests. A body that must come to
// rest on boxes is steadier as a box.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // (m)
    float height = 2.0f;  // end to end, caps included (m); never less than 2·radius
    int direction = 1;    // axis of the capsule in local space: 0 x, 1 y, 2 z

    template <typename F> static void Reflect(F& f) {
        Collider::Reflect(f);
        f("radius", &CapsuleCollider::radius);
        f("height", &CapsuleCollider::height);
        f("direction", &CapsuleCollider::direction);
    }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, bool inBody) const override;
    float Volume(Vector3 scale) const override;
    Signature ShapeSignature() const override {
        return {radius, height, static_cast<float>(direction), 0, 0, 0};
    }

private:
    void Dimensions(Vector3 scale, float& r, float& cylinder) const;
};

}  // namespace engine

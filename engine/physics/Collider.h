#pragma once
// The base of the shapes a body is made of. A collider belongs to the nearest enabled
// Rigidbody on its object or above it (the body is the compound of all of them); without
// one it is static. Fields may be changed at any time: the world notices at the next step.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    Vector3 center;           // shape centre in the object's local space (m)
    bool isTrigger = false;   // reports overlaps instead of colliding
    PhysicMaterial material;

    Collider();
    ~Collider() override;

    // The body this collider is part of; null when static.
    Rigidbody* attachedRigidbody() const { return body_; }
    // World centre of the shape.
    Vector3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

    template <typename F> static void Reflect(F& f) {
        f("center", &Collider::center);
        f("isTrigger", &Collider::isTrigger);
        f("material", &Collider::material);
    }

protected:
    // A new Bullet shape for the current fields at this world scale (absolute values), for a
    // part of a moving body or a static shape; null when the fields describe no usable
    // shape (logged by the caller).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, bool inBody) const = 0;
    // Volume at this scale (m³), for the automatic mass distribution.
    virtual float Volume(Vector3 scale) const = 0;
    // The numbers the shape depends on (besides centre, trigger flag and scale); a change
    // rebuilds it.
    using Signature = std::array<float, 6>;
    virtual Signature ShapeSignature() const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class ContactTracker;

    using FullSignatureT = std::array<float, 14>;
    FullSignatureT FullSignature(Vector3 scale, bool inBody) const;
    // FullSignature(scale, inBody) == signature_, the cheap fields first.
    bool SignatureUnchanged(Vector3 scale, bool inBody) const;

    // World-owned state.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static or trigger object; null in a compound
    Rigidbody* body_ = nullptr;
    FullSignatureT signature_{};
    Vector3 builtScale_{1, 1, 1};
    std::uint64_t seenVersion_ = ~0ull;
    int seenLayer_ = -1;
    bool registered_ = false;
    bool inCompound_ = false;
};

}  // namespace engine

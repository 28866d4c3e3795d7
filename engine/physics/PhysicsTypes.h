#pragma once
// Small value types shared by the physics components and queries.
#include <cstdint>
#include <span>

#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// How AddForce and AddTorque read their argument:
//   Force          N (or N·m), applied over the step, depends on mass;
//   Acceleration   m/s² (rad/s²), applied over the step, ignores mass;
//   Impulse        N·s (N·m·s), applied at once, depends on mass;
//   VelocityChange m/s (rad/s), applied at once, ignores mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags; position freezes and rotation freezes act along the world axes.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

// Drawn poses between steps: None shows the last step, Interpolate blends the last two
// steps (one step behind), Extrapolate runs ahead on the current velocity.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

// Friction (0 slides, 1 grips; the two sides of a contact are averaged) and bounciness
// (0 stops dead, 1 keeps all its speed; averaged too).
struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
    template <typename F> static void Reflect(F& f) {
        f("friction", &PhysicMaterial::friction);
        f("bounciness", &PhysicMaterial::bounciness);
    }
};

struct RaycastHit {
    Vector3 point;            // world (m)
    Vector3 normal;           // world, unit, facing the ray's origin side
    float distance = 0;       // from the origin (m)
    Collider* collider = nullptr;
    bool isTrigger() const;
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

struct ContactPoint {
    Vector3 point;                // world (m)
    Vector3 normal;               // world, unit, from the other collider towards this one
    float separation = 0;         // negative while penetrating (m)
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback receives about the other side. The contact list is only
// valid during the callback.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null when static
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 relativeVelocity;        // other's velocity minus this one's at the contact (m/s)
    std::span<const ContactPoint> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine

KS_ENUM_NAMES(engine::ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange");
KS_ENUM_NAMES(engine::RigidbodyInterpolation, "None", "Interpolate", "Extrapolate");
KS_ENUM_NAMES(engine::QueryTriggerInteraction, "Ignore", "Collide");

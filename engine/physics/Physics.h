/*
 * Lets game code set gravity, switch layer pairs and run queries without holding a world object,
 * since the class has static methods and no data. Directions need a length above zero but not a
 * unit one, as the world normalises them. A cast that returns false leaves its hit argument as it
 * was. The infinite default distance is cut to 1e6 m by the world.
 */
#pragma once
// Game-facing statics over the current engine's physics world.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Physics {
public:
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              LayerMask mask = LayerMask::Everything(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Here hit comes before maxDistance, unlike in Raycast, so the distance can be left out.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::Everything(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Each collider touching or inside the sphere, once.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
};

}  // namespace engine

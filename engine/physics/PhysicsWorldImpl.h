#pragma once
// Internal to engine/physics: the Bullet objects of a world and how collision objects point
// back at our components.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/HullSeparationAlgorithm.h"
#include "engine/physics/SphereHullAlgorithm.h"

namespace engine {

// btCollisionObject::getUserIndex2(): what getUserPointer() is.
enum ObjectKind : int { kKindNone = 0, kKindBody = 1, kKindCollider = 2, kKindQuery = 3 };

// Broadphase group of static triggers (static colliders use StaticFilter, kinematic bodies
// KinematicFilter): they meet dynamic and kinematic bodies but nothing static.
constexpr int kStaticTriggerGroup = btBroadphaseProxy::SensorTrigger;

// Bullet's pair test plus the layer collision matrix (the layer is in getUserIndex()).
class LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* config, const std::uint32_t* ignore)
        : btCollisionDispatcher(config), ignore_(ignore) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    bool LayersCollide(int la, int lb) const {
        if (la < 0 || lb < 0 || la >= 32 || lb >= 32) return true;
        return ((ignore_[la] >> lb) & 1u) == 0;
    }

private:
    const std::uint32_t* ignore_;
};

struct PhysicsWorld::Impl {
    explicit Impl(const std::uint32_t* ignore);
    btDefaultCollisionConfiguration config;
    LayerDispatcher dispatcher;
    // Contacts with course hulls: a sphere's found from the faces, the others' skipped while a
    // face keeps the shapes apart (each pair of shape types in both orders).
    SphereHullAlgorithm::CreateFunc sphereHull, hullSphere;
    HullSeparationAlgorithm::CreateFunc boxHull, hullBox, capsuleHull, hullCapsule, hullHull;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

// Feeds Bullet the pose a kinematic body is driven to; remembers where a dynamic one is.
class KinematicMotionState : public btMotionState {
public:
    void getWorldTransform(btTransform& out) const override { out = target; }
    void setWorldTransform(const btTransform& in) override { target = in; }
    btTransform target = btTransform::getIdentity();
};

// The collider a contact or query result refers to: for a body, the compound child at index.
Collider* ResolveCollider(const btCollisionObject* object, int childIndex);

}  // namespace engine

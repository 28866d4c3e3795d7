#pragma once
// The rigid-body world of the current engine (Bullet underneath). Each fixed step, in order:
//   1. scene to bodies: changed collider fields rebuild shapes, moved transforms teleport
//      bodies (kinematic ones are driven there), body fields reach Bullet;
//   2. one Bullet step of exactly dt; at its start (pre-tick) gathered forces become velocity
//      changes, the wheels apply their impulses, then drag acts;
//   3. bodies to scene: poses are written to the transforms, a body nested under another
//      after it (so a body keeps its own pose when one above it moves);
//   4. contact events.
// Joints are built at the step's start once both of their bodies are in the world.
// Nothing moves outside the step, so nothing moves while time scale is 0. The step reuses
// its buffers: once contacts are stable it allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;
class Joint;
class ContactTracker;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's world, added to it on first use.
    static PhysicsWorld& Get();
    // Null when the current engine has none (or there is no engine).
    static PhysicsWorld* Find();

    void FixedStep(float dt) override;
    void FrameStart() override;
    void AfterUpdate() override;

    Vector3 gravity() const { return gravity_; }  // (m/s²)
    void SetGravity(Vector3 g);

    // Switches collisions (and triggers) between two layers off or back on.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Queries. Direction need not be unit; maxDistance in metres. A ray starting inside a
    // shape does not hit that shape.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                 LayerMask mask, QueryTriggerInteraction triggers,
                 const Rigidbody* ignoreBody = nullptr) const;
    // Every collider along the ray, nearest first; returns the count.
    int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& out,
                   LayerMask mask, QueryTriggerInteraction triggers) const;
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                    LayerMask mask, QueryTriggerInteraction triggers) const;
    // Colliders touching or inside the sphere, in registration order; returns the count.
    int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, LayerMask mask,
                      QueryTriggerInteraction triggers) const;

    std::uint64_t stepCount() const { return steps_; }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }

    // Registration, from the components' OnEnable and OnDisable.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    int jointCount() const { return static_cast<int>(joints_.size()); }

    struct Impl;  // Bullet objects, defined in the .cpp
    Impl& impl() const { return *impl_; }

private:
    void Attach(Collider& c);
    void Detach(Collider& c);
    void ReattachUnder(const Transform* root);
    void SyncColliders();
    void SyncBodies();
    void SyncJoints();
    void BuildJoint(Joint& j, Rigidbody& a, Rigidbody* b);
    void DropJoint(Joint& j);
    void SortWriteOrder();
    void PreTick(float dt);
    void WriteBack();
    void CleanPairs(Rigidbody* rb, Collider* c);
    void RestartIfEmpty();
    Rigidbody* FindBody(const Collider& c) const;
    static void PreTickCallback(void* world, float dt);

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Joint*> joints_;
    std::vector<Rigidbody*> writeOrder_;  // bodies_, shallower in the hierarchy first
    bool writeOrderDirty_ = false;
    std::uint32_t ignore_[Layers::Count] = {};  // bit b of ignore_[a]: a and b do not collide
    Vector3 gravity_{0, -9.81f, 0};
    std::uint64_t steps_ = 0;
    float stepDt_ = 0.02f;
    bool stepping_ = false;
    friend class ContactTracker;
};

}  // namespace engine

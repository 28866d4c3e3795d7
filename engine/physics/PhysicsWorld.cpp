/*
 * Runs the Bullet world behind the physics components and carries state both ways between them and
 * their transforms. Colliders, bodies, wheels and joints enter and leave through the Add and
 * Remove pairs, which also settle which body owns each collider and wheel. FixedStep then syncs
 * colliders, bodies and joints in that order, runs one Bullet tick that calls PreTick for forces
 * and wheels, writes the poses back and last updates the contacts. Between steps AfterUpdate shows
 * blended poses and FrameStart puts the stepped ones back. Recorded transform versions tell these
 * writes from moves made by other code, which count as teleports.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {

// Below this forward speed the wheels split a step in three (m/s).
constexpr float kWheelSubStepSpeed = 5.0f;
// Passes of the wheels' hold at rest over a body: each wheel's push moves the others' contacts.
constexpr int kHoldPasses = 4;

// The two sides of a contact are averaged, for friction and for bounce.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// A Bullet pose holds only rotation and position, so scale reaches the collider in two other ways:
// through TransformPoint for the offset centre, and through the shape that CreateShape builds from
// the scale.
btTransform ColliderWorldPose(const Collider& c) {
    const Transform* t = c.transform();
    return bt::Pose(t->TransformPoint(c.center), t->rotation());
}

// Mirrored objects get the same extents as unmirrored ones: a scale of (-2, 1, 1) gives (2, 1, 1).
Vector3 AbsScale(const Transform* t) {
    Vector3 s = t->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

}  // namespace

namespace {
// The second user index says what the user pointer points to, so it must be tested before the
// cast. Objects with neither tag, and colliders without a body, give null.
const Rigidbody* BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex2() == kKindBody) return static_cast<const Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex2() == kKindCollider) return static_cast<const Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}
}  // namespace

bool LayerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    // A body's own triggers never meet the body.
    const Rigidbody* ba = BodyOf(a);
    // The null test matters: two colliders without a body both give null here and would otherwise
    // count as parts of the same body.
    if (ba && ba == BodyOf(b)) return false;
    return LayersCollide(a->getUserIndex(), b->getUserIndex());
}

// Turns a Bullet object and child index into the collider it stands for. A body's shape is a
// compound whose children carry their collider as user pointer (set in Attach); an index outside
// the children, such as -1, falls back to the first child. The result is null for a body without
// shapes.
Collider* ResolveCollider(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex2() == kKindCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex2() != kKindBody) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    int n = compound->getNumChildShapes();
    if (n == 0) return nullptr;
    if (childIndex < 0 || childIndex >= n) childIndex = 0;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

PhysicsWorld::Impl::Impl(const std::uint32_t* ignore)
    : dispatcher(&config, ignore),
      sphereHull(config.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE), false),
      hullSphere(config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE), true),
      boxHull(config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE), false),
      hullBox(config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), true),
      capsuleHull(config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE), false),
      hullCapsule(config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE), true),
      hullHull(config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE), false),
      world(&dispatcher, &broadphase, &solver, &config) {
    // The dispatcher copies its pair table from the configuration when it is constructed, so these
    // calls must come afterwards to replace the entries. Bullet looks a pair up by its ordered
    // shape types, so each mixed pair is registered in both orders, with its flag true where the
    // hull comes first.
    const int hull = CONVEX_HULL_SHAPE_PROXYTYPE;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, hull, &sphereHull);
    dispatcher.registerCollisionCreateFunc(hull, SPHERE_SHAPE_PROXYTYPE, &hullSphere);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, hull, &boxHull);
    dispatcher.registerCollisionCreateFunc(hull, BOX_SHAPE_PROXYTYPE, &hullBox);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, hull, &capsuleHull);
    dispatcher.registerCollisionCreateFunc(hull, CAPSULE_SHAPE_PROXYTYPE, &hullCapsule);
    dispatcher.registerCollisionCreateFunc(hull, hull, &hullHull);  // (the second hull's faces)
}

PhysicsWorld::PhysicsWorld()
    : impl_(std::make_unique<Impl>(ignore_)), contacts_(std::make_unique<ContactTracker>(*this)) {
    // These two callbacks are globals in Bullet, so they apply to every Bullet world in the
    // process, not just this one.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    auto& w = impl_->world;
    w.setGravity(bt::To(gravity_));
    // Bullet then refreshes the bounds of active objects only. Code that moves or reshapes a
    // static or resting object has to call updateSingleAabb itself, or the broadphase keeps
    // finding pairs at the old place.
    w.setForceUpdateAllAabbs(false);
    // The last argument asks for the call before the tick is solved, so forces added in PreTick
    // act in the same step.
    w.setInternalTickCallback(
        [](btDynamicsWorld* world, btScalar dt) {
            static_cast<PhysicsWorld*>(world->getWorldUserInfo())->PreTick(dt);
        },
        this, true);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (the engine drops objects first, so only in odd
    // orders) let go of their Bullet objects without calling back.
    for (Joint* j : joints_) {
        // Joints go before the bodies, because DropJoint wakes the Bullet bodies they were built
        // on and these must still exist.
        DropJoint(*j);
        // With the flag cleared, a later RemoveJoint on this component returns at once; the loops
        // below do the same for the other kinds.
        j->registered_ = false;
    }
    for (Collider* c : colliders_) {
        if (c->object_) impl_->world.removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->shape_.reset();
        c->registered_ = false;
        c->body_ = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        if (rb->body_) impl_->world.removeRigidBody(rb->body_.get());
        rb->body_.reset();
        rb->registered_ = false;
    }
    for (WheelCollider* w : wheels_) {
        w->registered_ = false;
        w->body_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<PhysicsWorld>();
}

// Adds the world to the current engine on first use, so a current engine is a precondition. Find
// is the variant that creates nothing and may return null.
PhysicsWorld& PhysicsWorld::Get() {
    if (PhysicsWorld* w = Find()) return *w;
    return *Engine::Current().AddSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    impl_->world.setGravity(bt::To(g));
    for (Rigidbody* rb : bodies_) {
        rb->applied_.mass = -1;  // gravity is per body in Bullet; refreshed at the next sync
        // A sleeping body is not integrated, so without this it would hang where it rests when
        // gravity changes.
        rb->WakeUp();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= Layers::Count || b >= Layers::Count) {
        Log::Error("Physics: IgnoreLayerCollision with layer " + std::to_string(a) + " and " +
                   std::to_string(b) + ": layers are 0 to 31");
        return;
    }
    std::uint32_t before = ignore_[a];
    if (ignore) {
        // The table is kept symmetric so that the order of a pair does not matter: ignoring layers
        // 3 and 8 sets bit 8 in row 3 and bit 3 in row 8.
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    // Symmetry makes row a enough to tell whether anything changed; a repeated call then costs no
    // contacts and wakes nobody.
    if (before == ignore_[a]) return;
    // Drop the cached contacts so that pairs now ignored stop touching at once.
    auto& w = impl_->world;
    for (int i = 0; i < w.getNumCollisionObjects(); ++i) {
        btCollisionObject* o = w.getCollisionObjectArray()[i];
        if (o->getBroadphaseHandle())
            w.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                                              &impl_->dispatcher);
        // A body asleep on something it now ignores would stay in the air unless woken.
        o->activate();
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= Layers::Count || b >= Layers::Count) return false;
    return (ignore_[a] >> b) & 1u;
}

// ---- registration ----

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    // Starts at the collider's own object and takes the nearest registered body upwards. Bodies
    // not in the world are passed over, which lets colliders move to an outer body when an inner
    // one is removed.
    for (const Transform* t = c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->registered_) return rb;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    colliders_.push_back(&c);
    Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.registered_) return;
    contacts_->RemoveCollider(c);
    Detach(c);
    c.registered_ = false;
    std::erase(colliders_, &c);
    RestartIfEmpty();
}

// Bullet's broadphase keeps history (proxy ids, its trees' shape, where its pair clean-up
// stands) that decides the order pairs are found and solved in. When the last object has
// left (a scene unloaded) it starts afresh, so the next scene steps as in a new world.
void PhysicsWorld::RestartIfEmpty() {
    // Wheels and joints are not counted, since they put no collision object into the broadphase.
    if (!colliders_.empty() || !bodies_.empty() || impl_->world.getNumCollisionObjects() != 0) return;
    impl_->broadphase.resetPool(&impl_->dispatcher);
    impl_->solver.reset();
}

// Expects one of the two arguments; the body wins if both are given. The overlapping pairs
// themselves stay, but their cached algorithms and contacts are freed, so the next step works them
// out afresh from the current shapes and layers. An object not yet in the world has no broadphase
// handle and is skipped.
void PhysicsWorld::CleanPairs(Rigidbody* rb, Collider* c) {
    btCollisionObject* o = rb ? static_cast<btCollisionObject*>(rb->body_.get())
                              : (c ? c->object_.get() : nullptr);
    if (o && o->getBroadphaseHandle())
        impl_->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                                                     &impl_->dispatcher);
}

// Builds the collider's Bullet side in one of two forms. A solid collider with a body becomes a
// child of that body's compound; a trigger, or a solid collider without a body, gets a collision
// object of its own. Detach undoes either form, so it must run before a second Attach.
void PhysicsWorld::Attach(Collider& c) {
    Rigidbody* rb = FindBody(c);
    Vector3 scale = AbsScale(c.transform());
    bool inBody = rb && !c.isTrigger;
    // Records what the shape is built from. SyncColliders compares against these values to decide
    // whether to rebuild, move or leave the collider.
    c.builtScale_ = scale;
    c.signature_ = c.FullSignature(scale, inBody);
    c.seenVersion_ = c.transform()->changeVersion();
    c.seenLayer_ = c.gameObject()->layer();
    c.body_ = rb;
    c.shape_ = c.CreateShape(scale, inBody);
    if (!c.shape_) {
        Log::Error("Physics: " + c.typeName() + " on '" + c.name() + "' has no usable shape; it collides with nothing");
        // Even without a shape the collider stays listed on its body, so Detach can take it off
        // again and a later change of its signature can retry the build.
        if (rb) rb->colliders_.push_back(&c);
        return;
    }
    c.shape_->setUserPointer(&c);
    if (inBody) {
        // Bullet puts a body's origin at its centre of mass, so the child's pose is taken relative
        // to the object and then shifted. With a centre of mass at (0, 1, 0) and a collider at (0,
        // 3, 0) in the object's frame, the child sits at (0, 2, 0).
        btTransform bodyFrame = bt::Pose(rb->transform()->position(), rb->transform()->rotation());
        btTransform local = bodyFrame.inverse() * ColliderWorldPose(c);
        local.setOrigin(local.getOrigin() - bt::To(rb->applied_.centerOfMass));
        rb->compound_->addChildShape(local, c.shape_.get());
        c.inCompound_ = true;
        rb->colliders_.push_back(&c);
        rb->massDirty_ = true;
        // Bullet keeps friction and bounce per collision object, not per child shape, so the
        // colliders of a body share one pair of values.
        if (rb->colliders_.size() == 1 || rb->body_->getFriction() != c.material.friction) {
            rb->body_->setFriction(c.material.friction);
            rb->body_->setRestitution(c.material.bounciness);
        }
        impl_->world.updateSingleAabb(rb->body_.get());
        // Pair algorithms cached for the body were made for its former set of children.
        CleanPairs(rb, nullptr);
        rb->body_->activate(true);
        return;
    }
    c.inCompound_ = false;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    object->setWorldTransform(ColliderWorldPose(c));
    object->setFriction(c.material.friction);
    object->setRestitution(c.material.bounciness);
    object->setUserPointer(&c);
    object->setUserIndex(c.gameObject()->layer());
    object->setUserIndex2(kKindCollider);
    int flags = 0;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int group, mask;
    if (rb) {
        // A trigger riding on a body: follows it and meets everything, static or not.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // It moves with its body, so it must not be put to sleep by Bullet's own idle timer.
        object->setActivationState(DISABLE_DEACTIVATION);
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
        rb->colliders_.push_back(&c);
    } else if (c.isTrigger) {
        // A static trigger meets moving bodies, kinematic ones included.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setActivationState(ISLAND_SLEEPING);
        group = kStaticTriggerGroup;
        // AllFilter has every bit set, so the exclusive or clears just the named ones: static
        // triggers are paired neither with static shapes nor with each other.
        mask = btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | kStaticTriggerGroup);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Bullet skips a pair when both sides are inactive, so bodies asleep on static shapes cost
        // no contact work. It is also why bodies near a new or moved static shape have to be woken
        // by hand.
        object->setActivationState(ISLAND_SLEEPING);
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    }
    object->setCollisionFlags(flags);
    impl_->world.addCollisionObject(object.get(), group, mask);
    c.object_ = std::move(object);
    // Bodies resting where a static shape appeared must notice it.
    if (!rb) {
        // Overlap of bounding boxes is a coarse test: it may wake a body that does not quite touch
        // the shape, at the cost of a little extra work before it sleeps again.
        btVector3 lo, hi;
        c.object_->getCollisionShape()->getAabb(c.object_->getWorldTransform(), lo, hi);
        for (Rigidbody* b : bodies_) {
            btVector3 blo, bhi;
            b->body_->getAabb(blo, bhi);
            if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->body_->activate(true);
        }
    }
}

void PhysicsWorld::Detach(Collider& c) {
    Rigidbody* rb = c.body_;
    if (c.inCompound_ && rb && c.shape_) {
        // Done while the child shape still exists, because the cached algorithms may refer to it.
        CleanPairs(rb, nullptr);
        auto* compound = rb->compound_.get();
        // Removing a child moves the last one into its slot. Going backwards, that last child has
        // already been looked at, so none is skipped.
        for (int i = compound->getNumChildShapes() - 1; i >= 0; --i)
            if (compound->getChildShape(i) == c.shape_.get()) compound->removeChildShapeByIndex(i);
        rb->massDirty_ = true;
        impl_->world.updateSingleAabb(rb->body_.get());
        rb->body_->activate(true);
    }
    if (c.object_) {
        CleanPairs(nullptr, &c);
        btVector3 lo, hi;
        // The bounds are read before the object is destroyed and used after it has left, to wake
        // the bodies that may have rested on it.
        c.object_->getCollisionShape()->getAabb(c.object_->getWorldTransform(), lo, hi);
        impl_->world.removeCollisionObject(c.object_.get());
        c.object_.reset();
        for (Rigidbody* b : bodies_) {
            btVector3 blo, bhi;
            b->body_->getAabb(blo, bhi);
            if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->body_->activate(true);
        }
    }
    if (rb) std::erase(rb->colliders_, &c);
    // The shape is freed only after the compound or the object that pointed to it has let go.
    c.shape_.reset();
    c.inCompound_ = false;
    c.body_ = nullptr;
}

// Gives colliders and wheels to their nearest registered body after a body has come or gone.
// Detach and Attach leave colliders_ itself unchanged, so the loop may call them while it runs.
void PhysicsWorld::ReattachUnder(const Transform* root) {
    for (Collider* c : colliders_) {
        if (!c->transform()->IsChildOf(*root) && c->transform() != root) continue;
        // Colliders whose body stays the same are left alone, which keeps their cached contacts.
        if (FindBody(*c) == c->body_) continue;
        Detach(*c);
        Attach(*c);
    }
    for (WheelCollider* w : wheels_) {
        Rigidbody* body = nullptr;
        for (const Transform* t = w->transform(); t; t = t->parent())
            if (auto* b = t->gameObject()->GetComponent<Rigidbody>(); b && b->registered_) {
                body = b;
                break;
            }
        if (body == w->body_) continue;
        if (w->body_) {
            std::erase(w->body_->wheels_, w);
            w->body_->massDirty_ = true;
        }
        w->body_ = body;
        if (body) {
            body->wheels_.push_back(w);
            body->massDirty_ = true;
        }
    }
}

// The order counts: the flag is set first because FindBody sees only registered bodies, the Bullet
// body must exist before colliders are attached to it, and SyncNow runs last so it meets the
// colliders and wheels just gathered.
void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.registered_) return;
    rb.registered_ = true;
    bodies_.push_back(&rb);
    writeOrderDirty_ = true;
    rb.AddToWorld(impl_->world);
    rb.SetBodyPose({rb.transform()->position(), rb.transform()->rotation()});
    ReattachUnder(rb.transform());
    rb.SyncNow();
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.registered_) return;
    // Cleared before the colliders are attached again below, or FindBody would hand them straight
    // back to this body.
    rb.registered_ = false;
    std::erase(bodies_, &rb);
    writeOrderDirty_ = true;
    // Joints on it let go first: Bullet must not solve a constraint on a body it lost.
    for (Joint* j : joints_)
        if (j->builtBody_ == &rb || j->builtConnected_ == &rb) DropJoint(*j);
    // Its colliders become static, or part of a body further up.
    std::vector<Collider*> mine = rb.colliders_;
    // Walks a copy, since Detach erases each collider from the body's own list.
    for (Collider* c : mine) {
        Detach(*c);
        Attach(*c);
    }
    for (WheelCollider* w : rb.wheels_) w->body_ = nullptr;
    rb.massDirty_ = true;
    rb.wheels_.clear();
    CleanPairs(&rb, nullptr);
    impl_->world.removeRigidBody(rb.body_.get());
    // The colliders have already moved, but the wheels were only cut loose; this finds them a body
    // further up, if there is one.
    ReattachUnder(rb.transform());
    RestartIfEmpty();
}

// A wheel gets no collision object; it is only listed on its body, and PreTick drives it from
// there. If no body is registered above it yet, ReattachUnder links it when one is added.
void PhysicsWorld::AddWheel(WheelCollider& w) {
    if (w.registered_) return;
    w.registered_ = true;
    wheels_.push_back(&w);
    for (const Transform* t = w.transform(); t; t = t->parent())
        if (auto* b = t->gameObject()->GetComponent<Rigidbody>(); b && b->registered_) {
            w.body_ = b;
            b->wheels_.push_back(&w);
            b->massDirty_ = true;
            break;
        }
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
    if (!w.registered_) return;
    w.registered_ = false;
    if (w.body_) {
        std::erase(w.body_->wheels_, &w);
        w.body_->massDirty_ = true;
    }
    w.body_ = nullptr;
    std::erase(wheels_, &w);
}

// Only lists the joint. The constraint is built by SyncJoints in the next step, so the two bodies
// may be registered later and in either order.
void PhysicsWorld::AddJoint(Joint& j) {
    if (j.registered_) return;
    j.registered_ = true;
    joints_.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (!j.registered_) return;
    DropJoint(j);
    j.registered_ = false;
    std::erase(joints_, &j);
}

// Takes the constraint out of the world but leaves the joint listed, so SyncJoints can build it
// again. The constraint must leave the world before it is freed.
void PhysicsWorld::DropJoint(Joint& j) {
    if (!j.constraint_) return;
    impl_->world.removeConstraint(j.constraint_.get());
    // What the joint held may fall now.
    if (j.builtBody_) j.builtBody_->body_->activate(true);
    if (j.builtConnected_) j.builtConnected_->body_->activate(true);
    j.constraint_.reset();
    j.builtBody_ = j.builtConnected_ = nullptr;
}

void PhysicsWorld::BuildJoint(Joint& j, Rigidbody& a, Rigidbody* b) {
    // Bullet's body frames sit at the centres of mass.
    btTransform inA(bt::To(j.ownRotation_.normalized()), bt::To(j.ownPosition_ - a.applied_.centerOfMass));
    btTransform inB(bt::To(j.restRotation_.normalized()),
                    bt::To(b ? j.restPosition_ - b->applied_.centerOfMass : j.restPosition_));
    // Bullet's fixed body stands at the world origin, so in that case the rest position is already
    // in its frame and needs no centre of mass shift.
    btRigidBody& other = b ? *b->body_ : btTypedConstraint::getFixedBody();
    j.constraint_ = j.CreateConstraint(*a.body_, other, inA, inB);
    if (!j.constraint_) return;
    j.ApplyLimits(*j.constraint_);
    // Bullet's flag means that collisions between the linked bodies are disabled, hence the
    // negation.
    impl_->world.addConstraint(j.constraint_.get(), !j.enableCollision);
    j.builtBody_ = &a;
    j.builtConnected_ = b;
    // The frames passed to Bullet include the centres of mass, so SyncJoints must rebuild the
    // joint when either of them changes.
    j.builtCom_ = a.applied_.centerOfMass;
    j.builtConnectedCom_ = b ? b->applied_.centerOfMass : Vector3::zero();
    a.body_->activate(true);
    if (b) b->body_->activate(true);
}

void PhysicsWorld::SyncJoints() {
    for (Joint* j : joints_) {
        if (j->RestFieldsChanged()) {
            DropJoint(*j);
            j->TakeRestPose();
        }
        Rigidbody* a = j->isActiveAndEnabled() ? j->body() : nullptr;
        if (a && !a->registered_) a = nullptr;
        Rigidbody* b = j->hasConnected_ ? j->enabledConnected_.get() : nullptr;
        if (b && !b->registered_) b = nullptr;
        // A joint that named a connected body waits while that body is absent. Without the
        // hasConnected_ test it would be pinned to the world instead.
        const bool ready = a && (b || !j->hasConnected_);
        if (j->constraint_) {
            const bool same = ready && a == j->builtBody_ && b == j->builtConnected_ &&
                              a->applied_.centerOfMass == j->builtCom_ &&
                              (!b || b->applied_.centerOfMass == j->builtConnectedCom_);
            if (!same) DropJoint(*j);
        }
        if (!ready) continue;
        if (!j->constraint_) BuildJoint(*j, *a, b);
        else j->ApplyLimits(*j->constraint_);
    }
}

void PhysicsWorld::SortWriteOrder() {
    writeOrderDirty_ = false;
    writeOrder_ = bodies_;
    // Depth is the number of ancestors: 0 for a root, 2 for a grandchild. The stable sort keeps
    // bodies of equal depth in the order they were added, so the write order is repeatable.
    auto depth = [](const Rigidbody* rb) {
        int d = 0;
        for (const Transform* t = rb->transform()->parent(); t; t = t->parent()) ++d;
        return d;
    };
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [&](const Rigidbody* x, const Rigidbody* y) { return depth(x) < depth(y); });
}

// ---- the step ----

void PhysicsWorld::SyncColliders() {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        const Transform* t = c.transform();
        bool moved = t->changeVersion() != c.seenVersion_;
        Vector3 scale = moved ? AbsScale(t) : c.builtScale_;
        bool inBody = c.body_ && !c.isTrigger;
        // The walk up the parents in FindBody is made only for colliders whose transform changed,
        // which keeps the check cheap for those that stay still.
        if (!c.SignatureUnchanged(scale, inBody) || (moved && FindBody(c) != c.body_)) {
            Detach(c);
            Attach(c);
            continue;
        }
        int layer = c.gameObject()->layer();
        if (layer != c.seenLayer_) {
            c.seenLayer_ = layer;
            if (c.object_) {
                c.object_->setUserIndex(layer);
                // The layer filter is asked again only once the cached pairs are gone. Colliders
                // inside a compound skip this, as their body's layer is the one Bullet sees;
                // SyncBodies updates it.
                CleanPairs(nullptr, &c);
            }
        }
        if (!moved) continue;
        c.seenVersion_ = t->changeVersion();
        // Triggers riding on a body match neither branch here; WriteBack moves them after the
        // step.
        if (c.object_ && !c.body_) {
            c.object_->setWorldTransform(ColliderWorldPose(c));
            impl_->world.updateSingleAabb(c.object_.get());
            btVector3 lo, hi;
            c.object_->getCollisionShape()->getAabb(c.object_->getWorldTransform(), lo, hi);
            for (Rigidbody* b : bodies_) {
                btVector3 blo, bhi;
                b->body_->getAabb(blo, bhi);
                if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->body_->activate(true);
            }
        } else if (c.inCompound_ && c.shape_) {
            Rigidbody* rb = c.body_;
            btTransform bodyFrame = bt::Pose(rb->transform()->position(), rb->transform()->rotation());
            btTransform local = bodyFrame.inverse() * ColliderWorldPose(c);
            local.setOrigin(local.getOrigin() - bt::To(rb->applied_.centerOfMass));
            auto* compound = rb->compound_.get();
            for (int k = 0; k < compound->getNumChildShapes(); ++k) {
                if (compound->getChildShape(k) != c.shape_.get()) continue;
                const btTransform& old = compound->getChildTransform(k);
                // A moving body can carry its colliders along without changing their place on it,
                // yet recomputing that place leaves rounding noise. The squared limit lets
                // differences up to a millionth of a metre pass, so the mass is not marked dirty
                // for nothing.
                if ((old.getOrigin() - local.getOrigin()).length2() > 1e-12f ||
                    (old.getRotation() - local.getRotation()).length2() > 1e-12f) {
                    compound->updateChildTransform(k, local, true);
                    rb->massDirty_ = true;
                }
            }
        }
    }
}

void PhysicsWorld::SyncBodies() {
    for (Rigidbody* rb : bodies_) {
        rb->SyncNow();
        int layer = rb->gameObject()->layer();
        if (layer != rb->seenLayer_) {
            rb->seenLayer_ = layer;
            rb->body_->setUserIndex(layer);
            CleanPairs(rb, nullptr);
        }
        const Transform* t = rb->transform();
        if (t->changeVersion() != rb->seenVersion_) {
            Rigidbody::Pose p{t->position(), t->rotation()};
            rb->SetBodyPose(p);
            // Both poses are set, so interpolation does not sweep the body through the space
            // between the old place and the new one.
            rb->previous_ = rb->current_ = p;
            rb->RecordVersions();
        }
        // Taken before the solver runs, since an impact in this step changes both velocities.
        rb->preStepVelocity_ = rb->velocity();
        rb->preStepAngular_ = rb->angularVelocity();
        if (rb->hasMove_ || rb->hasMoveRotation_) {
            // Starts from the current pose, so a move that gives only a position keeps the
            // rotation, and the other way round.
            Rigidbody::Pose p = rb->current_;
            if (rb->hasMove_) p.position = rb->movePosition_;
            if (rb->hasMoveRotation_) p.rotation = rb->moveRotation_;
            rb->hasMove_ = rb->hasMoveRotation_ = false;
            if (rb->isKinematic) {
                // Driven: Bullet derives the velocity that reaches the target in this step.
                btQuaternion q = bt::To(p.rotation.normalized());
                // The target is the centre of mass, not the object's origin. For a position of (1,
                // 0, 0), a quarter turn about y and a centre of mass at (0, 0, 2), the offset
                // turns to (2, 0, 0) and the target is (3, 0, 0).
                rb->motion_->target = btTransform(q, bt::To(p.position) + quatRotate(q, bt::To(rb->applied_.centerOfMass)));
            } else {
                rb->SetBodyPose(p);
            }
        }
    }
}

void PhysicsWorld::PreTick(float dt) {
    for (Rigidbody* rb : bodies_) rb->ApplyPending(dt);
    for (Rigidbody* rb : bodies_) {
        if (rb->wheels_.empty()) continue;
        // The hold at rest is the body's: one driven wheel, or a push, frees all its wheels. A
        // wheel whose brake is stronger than its motor is held, not driven.
        bool driven = false;
        // A motor torque of 100 against a brake of 150 is not driven; a negative brake counts as
        // 0, so any motor torque then drives.
        for (WheelCollider* w : rb->wheels_)
            driven = driven || (w->isActiveAndEnabled() && std::fabs(w->motorTorque) > std::max(w->brakeTorque, 0.0f));
        // Stays infinite when no wheel is active, and the body then takes a single pass.
        float slowest = Mathf::Infinity;
        for (WheelCollider* w : rb->wheels_) {
            if (!w->isActiveAndEnabled()) continue;
            w->BeginStep(dt, gravity_, driven, rb->pushed_);
            if (w->step_.active) slowest = std::min(slowest, std::fabs(w->ForwardSpeed()));
        }
        // Slow wheels grip stiffly: split the step (the contact plane stays as found).
        const int steps = slowest < kWheelSubStepSpeed ? 3 : 1;
        // With a step of 0.02 s, slow wheels get three slices of about 0.0067 s each.
        const float h = dt / static_cast<float>(steps);
        for (int k = 0; k < steps; ++k) {
            // Every wheel finishes SubStep before the first ApplySubStep. Merging the loops would
            // run some wheels after others had already been applied, making the result depend on
            // their order.
            for (WheelCollider* w : rb->wheels_)
                if (w->isActiveAndEnabled()) w->SubStep(h);
            for (WheelCollider* w : rb->wheels_)
                if (w->isActiveAndEnabled()) w->ApplySubStep(h);
            for (int pass = 0; pass < kHoldPasses; ++pass)
                for (WheelCollider* w : rb->wheels_)
                    if (w->isActiveAndEnabled()) w->Hold(h);
        }
        for (WheelCollider* w : rb->wheels_)
            if (w->isActiveAndEnabled()) w->EndStep(dt);
    }
    // Drag comes last for all bodies, after pending forces and wheels have been applied.
    for (Rigidbody* rb : bodies_) rb->ApplyDrag(dt);
}

void PhysicsWorld::WriteBack() {
    if (writeOrderDirty_) SortWriteOrder();
    // Outer bodies first: writing one moves the bodies nested under it, which then write
    // their own pose again (a resting one its unchanged pose).
    for (Rigidbody* rb : writeOrder_) {
        // Done for resting bodies too, so once a body stops, both poses become equal and it is
        // shown standing still.
        rb->previous_ = rb->current_;
        if (rb->body_->isActive() || rb->isKinematic) {
            rb->ReadPose(rb->current_);
            rb->WritePose(rb->current_);
        } else if (rb->transform()->changeVersion() != rb->seenVersion_) {
            rb->WritePose(rb->current_);
        }
        // Marks the new transform versions as this code's own, or SyncBodies would take the
        // written pose for a teleport in the next step.
        rb->RecordVersions();
        for (Collider* c : rb->colliders_) {
            if (!c->object_) continue;
            c->object_->setWorldTransform(ColliderWorldPose(*c));
        }
    }
}

void PhysicsWorld::FixedStep(float dt) {
    stepping_ = true;
    stepDt_ = dt;
    // Colliders come first because they may mark a body's mass dirty before SyncNow runs on it;
    // joints come last because their frames use the bodies' applied centres of mass.
    SyncColliders();
    SyncBodies();
    SyncJoints();
    // With no substeps allowed, Bullet runs exactly one tick of dt and keeps no time remainder of
    // its own.
    impl_->world.stepSimulation(dt, 0, dt);
    WriteBack();
    ++steps_;
    stepping_ = false;
    // Runs after the poses are written and with stepping_ already false, so the transforms show
    // the state after the step.
    contacts_->Update();
}

void PhysicsWorld::FrameStart() {
    // Interpolated bodies show blended poses between frames; steps and game code see the
    // stepped pose again (unless code moved the object meanwhile).
    for (Rigidbody* rb : bodies_) {
        if (rb->interpolation == RigidbodyInterpolation::None || rb->isKinematic) continue;
        // An object moved by other code keeps its new pose, and the next SyncBodies takes that as
        // a teleport.
        if (!rb->Untouched()) continue;
        rb->WritePose(rb->current_);
        rb->RecordVersions();
    }
}

void PhysicsWorld::AfterUpdate() {
    float fixedDt = Time::fixedDeltaTime();
    if (fixedDt <= 0) return;
    // From the step remainder itself: the clocks' absolute values would round differently
    // later in a run, and the pose shown (which game code reads) would depend on it.
    float alpha = static_cast<float>(Time::fixedStepRemainder() / fixedDt);
    // With steps of 0.02 s and a remainder of 0.005 s, alpha is 0.25: Interpolate shows the pose a
    // quarter of the way from the previous step to the current one.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Rigidbody* rb : bodies_) {
        if (rb->interpolation == RigidbodyInterpolation::None || rb->isKinematic) continue;
        if (!rb->Untouched()) continue;
        Rigidbody::Pose p;
        if (rb->interpolation == RigidbodyInterpolation::Interpolate) {
            p.position = Vector3::LerpUnclamped(rb->previous_.position, rb->current_.position, alpha);
            p.rotation = Quaternion::Slerp(rb->previous_.rotation, rb->current_.rotation, alpha);
        } else {
            // At 4 m/s and an alpha of 0.25 over 0.02 s, the body is shown 0.02 m ahead. Only the
            // position is extrapolated; the rotation stays that of the last step.
            p.position = rb->current_.position + rb->velocity() * (alpha * fixedDt);
            p.rotation = rb->current_.rotation;
        }
        rb->WritePose(p);
        // Lets FrameStart recognise the shown pose as untouched and undo it, so a blended pose
        // does not feed back into the simulation.
        rb->RecordVersions();
    }
}

}  // namespace engine

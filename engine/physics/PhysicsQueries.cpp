// Ray casts, sphere casts and overlaps of the physics world.
#include <algorithm>
#include <cmath>

#include <LinearMath/btAabbUtil2.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HullShape.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Shared by the three callbacks below and applied in two stages. ObjectWanted judges a whole
// Bullet object before its shapes are tested; Accept judges one collider once the child is known,
// because the colliders of one body can differ in layer, trigger flag and enabled state.
struct QueryFilter {
    LayerMask mask;
    QueryTriggerInteraction triggers;
    // Raycast points this at the Bullet body of its ignoreBody; null leaves nothing out.
    const btCollisionObject* skip = nullptr;

    bool ObjectWanted(const btBroadphaseProxy* proxy) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == skip) return false;
        int kind = o->getUserIndex2();
        return kind == kKindBody || kind == kKindCollider;
    }
    Collider* Accept(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) const {
        // The triangle index field carries the child index for compound bodies. Without shape info
        // -1 is passed, which ResolveCollider turns into child 0; for an object that belongs to a
        // single collider the index is not read.
        return Accept(o, info ? info->m_triangleIndex : -1);
    }
    Collider* Accept(const btCollisionObject* o, int child) const {
        Collider* c = ResolveCollider(o, child);
        if (!c || !c->isActiveAndEnabled()) return nullptr;
        // The layer is that of the collider's own game object, so a part of a body can be masked
        // apart from the rest.
        if (!mask.Contains(c->gameObject()->layer())) return nullptr;
        if (c->isTrigger && triggers == QueryTriggerInteraction::Ignore) return nullptr;
        return c;
    }
};

// Collects hits in one of two ways. Normally each nearer hit lowers m_closestHitFraction, so
// farther shapes can be passed over. With all set the fraction stays at its starting 1, and out
// receives the accepted hits unsorted and with repeats. length must be the distance between from
// and to.
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    bool all = false;
    RaycastHit best;
    std::vector<RaycastHit>* out = nullptr;
    float length = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.ObjectWanted(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A ray that starts inside a shape does not see it.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        Collider* c = filter.Accept(r.m_collisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        RaycastHit hit;
        // A normal given in the object's frame is turned by the object's rotation first. TestBox
        // and TestHull pass true, as theirs are turned already.
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = bt::From(normal.safeNormalize());
        hit.point = bt::From(from.lerp(to, r.m_hitFraction));
        // The fraction runs from 0 to 1 along the ray: 0.25 on a 40 m ray is 10 m.
        hit.distance = r.m_hitFraction * length;
        hit.collider = c;
        if (all) {
            out->push_back(hit);
            return m_closestHitFraction;
        }
        // Of two hits at the same fraction the first stays. Setting m_collisionObject is also how
        // Raycast learns that something was hit.
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = hit;
        }
        return m_closestHitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    RaycastHit best;
    bool found = false;
    float length = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.ObjectWanted(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // already touching at the start
        Collider* c = filter.Accept(r.m_hitCollisionObject, r.m_localShapeInfo);
        // A refused collider must leave the fraction alone, or a masked shape would hide the ones
        // behind it.
        if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        best.normal = bt::From(normal.safeNormalize());
        best.point = bt::From(r.m_hitPointLocal);
        best.distance = r.m_hitFraction * length;
        best.collider = c;
        found = true;
        return m_closestHitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* query = nullptr;
    std::vector<Collider*>* out = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.ObjectWanted(proxy); }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The query sphere can be on either side of the pair, so the other object, and the child
        // index that goes with it, are picked by comparing with query.
        bool first = w0->getCollisionObject() == query;
        const btCollisionObject* o = first ? w1->getCollisionObject() : w0->getCollisionObject();
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = first ? index1 : index0;
        Collider* c = filter.Accept(o, &info);
        // One collider can give several contact points, so it is added only if not yet listed.
        if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }
};

// Bullet's ray test against convex shapes is an approximate sub-simplex cast: on a long box
// (a course's ground) it can report a hit tens of centimetres off the face, which a wheel's
// suspension reads as a bump every step. Boxes are therefore tested exactly, as a slab test in
// the box's own frame, and hulls against their face planes (HullShape); other shapes go through
// Bullet's test. This walks the broadphase as btCollisionWorld::rayTest does, with the same
// result callback.
//
// A convex shape whose collider the query would refuse anyway (another layer, a trigger the
// query skips, a disabled collider) is not tested at all: the same hits, without the cost of
// the shape test (most of a wheel's ray against its own bike's shapes).
struct ExactRayWalk : btBroadphaseRayCallback {
    // Both are held by reference and must outlive the walk; RayTest takes them from the same
    // callback, so early and late filtering agree.
    btCollisionWorld::RayResultCallback& result;
    const QueryFilter& filter;
    btVector3 from, to;
    btTransform fromT, toT;

    ExactRayWalk(btCollisionWorld::RayResultCallback& cb, const QueryFilter& f, const btVector3& a, const btVector3& b)
        : result(cb), filter(f), from(a), to(b) {
        fromT.setIdentity();
        fromT.setOrigin(a);
        toT.setIdentity();
        toT.setOrigin(b);
        // Needs from and to apart, which ValidRay ensures for the callers. From (0,0,0) to (3,0,4)
        // this is (0.6,0,0.8), the inverses are about 1.67, BT_LARGE_FLOAT and 1.25, and
        // m_lambda_max becomes 1.8 + 3.2 = 5, the ray's length.
        btVector3 dir = (b - a).normalized();
        m_rayDirectionInverse.setValue(dir[0] == 0 ? BT_LARGE_FLOAT : 1 / dir[0], dir[1] == 0 ? BT_LARGE_FLOAT : 1 / dir[1],
                                       dir[2] == 0 ? BT_LARGE_FLOAT : 1 / dir[2]);
        for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        m_lambda_max = dir.dot(b - a);
    }

    // Passes a child's index on to the result, as Bullet's compound ray test does.
    struct ChildResult : btCollisionWorld::RayResultCallback {
        btCollisionWorld::RayResultCallback& user;
        int child;
        ChildResult(btCollisionWorld::RayResultCallback& u, int i) : user(u), child(i) {
            // Starts from the fraction reached so far, so that Bullet's test can drop farther
            // hits; it is copied back after each hit below.
            m_closestHitFraction = u.m_closestHitFraction;
            m_flags = u.m_flags;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override { return user.needsCollision(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = child;
            // Without the child's index the hit would be credited to child 0 of the body.
            if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
            btScalar f = user.addSingleResult(r, normalInWorldSpace);
            m_closestHitFraction = user.m_closestHitFraction;
            return f;
        }
    };

    // Moves the ray into the box's frame, where the box is axis-aligned. The move keeps lengths,
    // so the fraction found there holds in the world too. With half sizes of 1, a ray from x = -5
    // to x = 5 enters at x = -1, after 4 of 10 m, so the fraction is 0.4.
    void TestBox(const btCollisionObject* object, const btBoxShape& box, const btTransform& world, int child) {
        const btTransform inv = world.inverse();
        const btVector3 half = box.getHalfExtentsWithMargin();
        btScalar fraction = 1;
        btVector3 normal;
        if (!btRayAabb(inv * from, inv * to, -half, half, fraction, normal)) return;
        if (fraction >= result.m_closestHitFraction) return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        // btRayAabb gives the face normal pointing into the box.
        btCollisionWorld::LocalRayResult r(object, &info, world.getBasis() * -normal, fraction);
        result.addSingleResult(r, true);
    }

    // Works as TestBox does, but the normal from HullShape::RayTest is only rotated, not flipped.
    void TestHull(const btCollisionObject* object, const HullShape& hull, const btTransform& world, int child) {
        const btTransform inv = world.inverse();
        btScalar fraction;
        btVector3 normal;
        if (!hull.RayTest(inv * from, inv * to, fraction, normal)) return;
        if (fraction >= result.m_closestHitFraction) return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        btCollisionWorld::LocalRayResult r(object, &info, world.getBasis() * normal, fraction);
        result.addSingleResult(r, true);
    }

    // Picks the test for a shape and calls itself for the children of a compound. child is -1 for
    // an object's own shape and the index within the compound otherwise; it travels with the hit
    // so that ResolveCollider can find the collider.
    void TestShape(btCollisionObject* object, const btCollisionShape* shape, const btTransform& world, int child) {
        // (A concave shape's hits name a triangle, not a child, so they are filtered as found.)
        if (shape->isConvex() && !filter.Accept(object, child)) return;
        const HullShape* hull = HullShape::From(shape);
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            TestBox(object, *static_cast<const btBoxShape*>(shape), world, child);
        } else if (hull && hull->HasPlanes()) {
            TestHull(object, *hull, world, child);
        } else if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                TestShape(object, compound->getChildShape(i), world * compound->getChildTransform(i), i);
        } else if (child < 0) {
            // A shape that is not a child needs no index, so Bullet reports straight to the
            // caller's callback.
            btCollisionWorld::rayTestSingle(fromT, toT, object, shape, world, result);
        } else {
            ChildResult childResult(result, child);
            btCollisionWorld::rayTestSingle(fromT, toT, object, shape, world, childResult);
        }
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than fraction 0, so the walk need not go on.
        if (result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        TestShape(object, object->getCollisionShape(), object->getWorldTransform(), -1);
        return true;
    }
};

// The world's ray test with boxes hit exactly.
void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to, RayCallback& cb) {
    ExactRayWalk walk(cb, cb.filter, from, to);
    // The two zero vectors give the ray no thickness in the broadphase.
    world.getBroadphase()->rayTest(from, to, walk, btVector3(0, 0, 0), btVector3(0, 0, 0));
}

// The squared length must exceed 1e-12, so a direction of 1e-6 or shorter is refused before it is
// normalised. An infinite distance passes, and the callers cap it.
bool ValidRay(Vector3 direction, float maxDistance) {
    return direction.sqrMagnitude() > 1e-12f && maxDistance > 0 && !std::isnan(maxDistance);
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                           QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) const {
    if (!ValidRay(direction, maxDistance)) return false;
    // The default distance is infinite, which would give the ray an end point that is not finite.
    maxDistance = std::min(maxDistance, 1e6f);
    RayCallback cb;
    cb.filter = {mask, triggers, ignoreBody ? ignoreBody->body_.get() : nullptr};
    cb.from = bt::To(origin);
    cb.to = bt::To(origin + direction.normalized() * maxDistance);
    cb.length = maxDistance;
    RayTest(impl_->world, cb.from, cb.to, cb);
    // No accepted hit; the caller's hit is left as it was.
    if (!cb.m_collisionObject) return false;
    hit = cb.best;
    return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& out,
                             LayerMask mask, QueryTriggerInteraction triggers) const {
    // Cleared before the checks, so an invalid ray also gives an empty list.
    out.clear();
    if (!ValidRay(direction, maxDistance)) return 0;
    maxDistance = std::min(maxDistance, 1e6f);
    RayCallback cb;
    cb.filter = {mask, triggers, nullptr};
    cb.from = bt::To(origin);
    cb.to = bt::To(origin + direction.normalized() * maxDistance);
    cb.length = maxDistance;
    cb.all = true;
    cb.out = &out;
    RayTest(impl_->world, cb.from, cb.to, cb);
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // One hit per collider (a mesh may report several triangles): the nearest.
    std::size_t kept = 0;
    // Relies on the sort above: the first entry of a collider is its nearest. Hits A at 2 m, B at
    // 3 m and A at 4 m leave A at 2 and B at 3. Kept entries move to the front and the rest is cut
    // off.
    for (std::size_t i = 0; i < out.size(); ++i) {
        bool seen = false;
        for (std::size_t k = 0; k < kept; ++k) seen = seen || out[k].collider == out[i].collider;
        if (!seen) out[kept++] = out[i];
    }
    out.resize(kept);
    return static_cast<int>(kept);
}

// The reported distance is how far the sphere's centre travels, not how far the hit point lies: a
// 0.5 m sphere sent straight at a wall 10 m away gives about 9.5.
bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                              LayerMask mask, QueryTriggerInteraction triggers) const {
    if (!ValidRay(direction, maxDistance) || !(radius > 0)) return false;
    maxDistance = std::min(maxDistance, 1e6f);
    btSphereShape sphere(radius);
    SweepCallback cb;
    cb.filter = {mask, triggers, nullptr};
    cb.length = maxDistance;
    btTransform from(btQuaternion::getIdentity(), bt::To(origin));
    btTransform to(btQuaternion::getIdentity(), bt::To(origin + direction.normalized() * maxDistance));
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.found) return false;
    hit = cb.best;
    return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, LayerMask mask,
                                QueryTriggerInteraction triggers) const {
    out.clear();
    if (!(radius > 0)) return 0;
    btSphereShape sphere(radius);
    // A temporary object that is never added to the world; contactTest needs only its shape and
    // pose. The callback recognises it by its address.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::To(center)));
    OverlapCallback cb;
    cb.filter = {mask, triggers, nullptr};
    cb.query = &query;
    cb.out = &out;
    impl_->world.contactTest(&query, cb);
    return static_cast<int>(out.size());
}

}  // namespace engine

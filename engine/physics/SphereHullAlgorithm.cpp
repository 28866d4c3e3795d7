/*
 * Keeps one contact manifold per sphere and hull pair and feeds it at most one new point each
 * step. CreateFunc picks this algorithm when the hull has faces; the constructor then takes the
 * manifold from the dispatcher, processCollision fills it and the destructor gives it back. Bullet
 * may pass the pair in either order, so swapped_ sorts out which wrapper is which.
 */
#include "engine/physics/SphereHullAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <new>

#include "engine/physics/HullShape.h"

namespace engine {

SphereHullAlgorithm::SphereHullAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), swapped_(swapped) {
    const btCollisionObject* sphere = (swapped ? body1 : body0)->getCollisionObject();
    const btCollisionObject* hull = (swapped ? body0 : body1)->getCollisionObject();
    // The sphere goes first in either order, making the hull Bullet's body B, on which contact
    // normals are based. A filtered pair leaves the manifold null, and the other methods then do
    // nothing.
    if (m_dispatcher->needsCollision(sphere, hull)) manifold_ = m_dispatcher->getNewManifold(sphere, hull);
}

SphereHullAlgorithm::~SphereHullAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereHullAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void SphereHullAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* sphereWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* hullWrap = swapped_ ? body0 : body1;
    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const HullShape* hull = HullShape::From(hullWrap->getCollisionShape());
    result->setPersistentManifold(manifold_);

    const btTransform& hullPose = hullWrap->getWorldTransform();
    const btVector3 centre = hullPose.invXform(sphereWrap->getWorldTransform().getOrigin());
    // Measured from the sphere's centre to the hull's core, so it spans both the radius and the
    // margin. The breaking threshold added below also admits surfaces slightly apart.
    const btScalar reach = sphere->getRadius() + hull->getMargin();
    btVector3 onHull, normal;
    btScalar gap;
    if (hull->ClosestPoint(centre, reach + manifold_->getContactBreakingThreshold(), onHull, normal, gap)) {
        // The point on the hull's surface (its core grown by the margin), the normal pointing
        // from the hull to the sphere, and how far apart the two surfaces are.
        const btVector3 worldNormal = hullPose.getBasis() * normal;
        const btVector3 surface = hullPose * onHull + worldNormal * hull->getMargin();
        // Negative depth means overlap: with radius 0.5, margin 0.04 and gap 0.5, it is -0.04.
        result->addContactPoint(worldNormal, surface, gap - sphere->getRadius() - hull->getMargin());
    }
    // Runs even when no point was added, so that old points that have drifted or separated are
    // dropped.
    if (manifold_->getNumContacts()) result->refreshContactPoints();
}

btCollisionAlgorithm* SphereHullAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    if (!FacedHull(body0, body1)) return fallback->CreateCollisionAlgorithm(ci, body0, body1);
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereHullAlgorithm));
    // Placement new, because the block belongs to the dispatcher, which takes it back after the
    // destructor has run.
    return new (memory) SphereHullAlgorithm(ci, body0, body1, m_swapped);
}

}  // namespace engine

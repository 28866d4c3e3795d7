/*
 * Runs a cheap test against the hull's faces before handing a pair to the Bullet algorithm it
 * wraps. Each step it borrows the inner algorithm's manifolds, takes the contact threshold from
 * them and tests the faces; then the inner algorithm either runs in full or only has its old
 * contacts refreshed. The wrapper makes no contacts and owns no manifold, but it does own the
 * inner algorithm, from creation to destructor.
 */
#include "engine/physics/HullSeparationAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <new>

#include "engine/physics/HullShape.h"

namespace engine {

HullSeparationAlgorithm::HullSeparationAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 btCollisionAlgorithm* inner, bool swapped)
    : btCollisionAlgorithm(ci), inner_(inner), swapped_(swapped) {}

HullSeparationAlgorithm::~HullSeparationAlgorithm() {
    // The inner algorithm lives in the dispatcher's memory, so it is destroyed by hand and its
    // block handed back; a plain delete would free memory that new did not give.
    inner_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(inner_);
}

void HullSeparationAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                               btManifoldResult* result) {
    const btCollisionObjectWrapper* hullWrap = swapped_ ? body0 : body1;
    const btCollisionObjectWrapper* otherWrap = swapped_ ? body1 : body0;
    // The cast is unchecked: CreateFunc wraps a pair only after FacedHull has recognised the shape
    // on this same side.
    const auto* hull = static_cast<const HullShape*>(hullWrap->getCollisionShape());
    const auto* other = static_cast<const btConvexShape*>(otherWrap->getCollisionShape());
    // The planes are in the hull's frame, so the other pose is brought there: with no rotation, a
    // hull at y = 2 and a box at y = 5 give y = 3.
    const btTransform otherPose = hullWrap->getWorldTransform().inverseTimes(otherWrap->getWorldTransform());
    btManifoldArray& manifolds = manifolds_;
    manifolds.resize(0);  // (keeps its room: no allocation a step)
    inner_->getAllContactManifolds(manifolds);
    // Bullet keeps a contact until its gap passes this threshold, so a smaller gap must not count
    // as apart. Before a manifold exists, the other shape's own threshold serves.
    const btScalar threshold = manifolds.size() ? manifolds[0]->getContactBreakingThreshold()
                                                : other->getContactBreakingThreshold(gContactBreakingThreshold);
    if (!hull->FaceSeparates(*other, otherPose, threshold)) {
        inner_->processCollision(body0, body1, info, result);
        return;
    }
    // Apart: what the inner test would find is no new contact, and its old ones are dropped as
    // they part (those of a manifold it does not own, its owner drops).
    for (int i = 0; i < manifolds.size(); ++i) {
        if (!manifolds[i]->getNumContacts()) continue;
        // refreshContactPoints works on the manifold the result holds, so each is set first.
        result->setPersistentManifold(manifolds[i]);
        result->refreshContactPoints();
    }
}

btScalar HullSeparationAlgorithm::calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                                        const btDispatcherInfo& info, btManifoldResult* result) {
    return inner_->calculateTimeOfImpact(body0, body1, info, result);
}

void HullSeparationAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    inner_->getAllContactManifolds(manifolds);
}

btCollisionAlgorithm* HullSeparationAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    btCollisionAlgorithm* inner = fallback->CreateCollisionAlgorithm(ci, body0, body1);
    // Without a faced hull the inner algorithm goes back unwrapped, and the dispatcher then owns
    // it directly.
    if (!inner || !FacedHull(body0, body1)) return inner;
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(HullSeparationAlgorithm));
    return new (memory) HullSeparationAlgorithm(ci, inner, m_swapped);
}

}  // namespace engine

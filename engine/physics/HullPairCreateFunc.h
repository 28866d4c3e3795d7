#pragma once
// What the hull contact algorithms' creators share: the algorithm Bullet would have made for the
// pair of shape types (the fallback, used where the hull has no faces), and which of the two
// objects is the hull.
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/physics/HullShape.h"

namespace engine {

struct HullPairCreateFunc : btCollisionAlgorithmCreateFunc {
    // swappedOrder: the hull is the first of the pair.
    HullPairCreateFunc(btCollisionAlgorithmCreateFunc* fallbackFunc, bool swappedOrder) : fallback(fallbackFunc) {
        m_swapped = swappedOrder;
    }
    // The pair's hull when it knows its faces, else null.
    const HullShape* FacedHull(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1) const {
        const HullShape* hull = HullShape::From((m_swapped ? body0 : body1)->getCollisionShape());
        return hull && hull->HasPlanes() ? hull : nullptr;
    }
    btCollisionAlgorithmCreateFunc* fallback;
};

}  // namespace engine

#pragma once
// Bullet's convex-convex test (GJK) between a convex shape and a hull that knows its faces
// (HullShape), skipped while one of the hull's faces keeps the two apart: a bike's box above a
// long ground piece sits inside the piece's bounding box most of a ride without touching it, and
// a face test is a handful of dot products where GJK iterates. When no face parts them, the
// contacts are Bullet's, unchanged.
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

#include "engine/physics/HullPairCreateFunc.h"

namespace engine {

class HullSeparationAlgorithm : public btCollisionAlgorithm {
public:
    HullSeparationAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm* inner, bool swapped);
    ~HullSeparationAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                   btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Wraps the fallback's algorithm for a convex shape and a hull with faces (the hull second,
    // or first when swapped); passes the fallback's on otherwise.
    struct CreateFunc : HullPairCreateFunc {
        using HullPairCreateFunc::HullPairCreateFunc;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btCollisionAlgorithm* inner_;
    bool swapped_;  // the hull is body 0
    btManifoldArray manifolds_;  // the inner test's, asked for each step
};

}  // namespace engine

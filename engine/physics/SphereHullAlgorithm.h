#pragma once
// Contacts between a sphere and a convex hull that knows its faces (HullShape), found exactly
// from the faces and edges instead of by Bullet's iterative GJK search: a wheel's trigger
// sphere against a course's ground pieces every step, a ball rolling on them. A hull without
// faces (flat) goes through Bullet's convex-convex test as before.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>

#include "engine/physics/HullPairCreateFunc.h"

class btPersistentManifold;

namespace engine {

class SphereHullAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SphereHullAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped);
    ~SphereHullAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Creates this algorithm for a sphere and a hull with faces, else the fallback's.
    struct CreateFunc : HullPairCreateFunc {
        using HullPairCreateFunc::HullPairCreateFunc;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;  // the hull is body 0
};

}  // namespace engine

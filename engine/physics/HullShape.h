#pragma once
// A convex hull that also knows its faces (planes) and edges. A ray meets it exactly: Bullet's
// own ray test against a hull is an iterative convex cast that can stop a few centimetres off
// the face and costs far more than clipping the ray against a handful of planes. The faces also
// give a sphere's contact directly (SphereHullAlgorithm) and tell when another shape is plainly
// apart (HullSeparationAlgorithm); other contacts are Bullet's as for any hull.
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btTransform.h>

#include <vector>

namespace engine {

class HullShape : public btConvexHullShape {
public:
    // Marks a HullShape among Bullet's shapes (btCollisionShape::getUserIndex2()).
    static constexpr int kMark = 0x48554c4c;

    // The hull of the points (at least four, not all in one plane, for the planes to exist).
    explicit HullShape(const std::vector<btVector3>& points);

    // The shape as a HullShape when it is one, else null.
    static const HullShape* From(const btCollisionShape* shape) {
        return shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE && shape->getUserIndex2() == kMark
                   ? static_cast<const HullShape*>(shape)
                   : nullptr;
    }

    // Whether the faces are known (a flat or degenerate point set has none: RayTest then
    // answers false, and the caller falls back to Bullet's test).
    bool HasPlanes() const { return !planes_.empty(); }

    // The segment from `from` to `to` (in the shape's frame) against the hull grown by its
    // margin, as Bullet's collisions see it. A segment that starts inside does not hit.
    // On a hit: the fraction of the way along the segment and the outward face normal.
    bool RayTest(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) const;

    // The point of the hull's core (without its margin) nearest to `p`, in the shape's frame:
    // false when it is further than `maxDistance`. `gap` is the distance to it, negative by the
    // depth when `p` is inside; `normal` the outward direction from the hull towards `p`.
    bool ClosestPoint(const btVector3& p, btScalar maxDistance, btVector3& point, btVector3& normal,
                      btScalar& gap) const;

    // Whether one of the hull's faces keeps `other` (placed by `otherPose` in the hull's frame)
    // further away than `distance`, both shapes grown by their margins: then they do not
    // touch. False says nothing: an edge or one of the other shape's faces may still part them.
    bool FaceSeparates(const btConvexShape& other, const btTransform& otherPose, btScalar distance) const;

    int planeCount() const { return static_cast<int>(planes_.size()); }

    // (MeshCollider bakes its scale into the points; a scaling set here is followed too.)
    void setLocalScaling(const btVector3& scaling) override;

private:
    void ComputeFaces();
    // Outward unit normal in xyz, offset in w: a point p is inside when n·p + w <= 0.
    std::vector<btVector4> planes_;
    // Both ends of every edge, for the nearest point outside the faces.
    std::vector<btVector3> edges_;
    btScalar tolerance_ = 0;
};

}  // namespace engine

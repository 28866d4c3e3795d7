#include "engine/physics/HullShape.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bullet's hull computer works on a fixed-point grid: the corners it gives back are off the
// points it was given by up to about 1e-5 of the hull's size. Its corners are always some of
// those points, so each is put back on the nearest one.
btVector3 NearestOf(const btVector3& p, const btVector3* points, int count) {
    btVector3 best = p;
    btScalar bestDistance = BT_LARGE_FLOAT;
    for (int i = 0; i < count; ++i) {
        btScalar d = points[i].distance2(p);
        if (d < bestDistance) {
            bestDistance = d;
            best = points[i];
        }
    }
    return best;
}

}  // namespace

HullShape::HullShape(const std::vector<btVector3>& points) {
    for (const btVector3& p : points) addPoint(p, false);
    optimizeConvexHull();  // only the corners stay
    btVector3* corners = getUnscaledPoints();
    for (int i = 0; i < getNumPoints(); ++i)
        corners[i] = NearestOf(corners[i], points.data(), static_cast<int>(points.size()));
    recalcLocalAabb();
    setUserIndex2(kMark);
    ComputeFaces();
}

void HullShape::setLocalScaling(const btVector3& scaling) {
    btConvexHullShape::setLocalScaling(scaling);
    ComputeFaces();
}

void HullShape::ComputeFaces() {
    planes_.clear();
    edges_.clear();
    const int n = getNumPoints();
    if (n < 4) return;
    std::vector<btVector3> corners(n);
    for (int i = 0; i < n; ++i) corners[i] = getScaledPoint(i);
    btConvexHullComputer hull;
    hull.compute(&corners[0].getX(), sizeof(btVector3), n, 0, 0);
    if (hull.faces.size() < 4) return;
    for (int i = 0; i < hull.vertices.size(); ++i) hull.vertices[i] = NearestOf(hull.vertices[i], corners.data(), n);
    btVector3 centre(0, 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i) centre += hull.vertices[i];
    centre /= static_cast<btScalar>(hull.vertices.size());

    // Each face's normal by Newell's method over its whole outline (robust for faces of many
    // nearly collinear vertices), pointed away from the centre.
    btVector3 lo = corners[0], hi = corners[0];
    for (const btVector3& c : corners) {
        lo.setMin(c);
        hi.setMax(c);
    }
    const btScalar size = (hi - lo).length();
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e = first;
        btVector3 normal(0, 0, 0), onFace(0, 0, 0);
        int count = 0;
        do {
            const btVector3& a = hull.vertices[e->getSourceVertex()];
            const btVector3& b = hull.vertices[e->getTargetVertex()];
            normal += btVector3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                                (a.x() - b.x()) * (a.y() + b.y()));
            onFace += a;
            ++count;
            e = e->getNextEdgeOfFace();
        } while (e != first && count <= hull.vertices.size());
        if (normal.length2() <= 1e-12f * size * size * size * size) {  // a sliver: no planes at all
            planes_.clear();
            return;
        }
        normal.normalize();
        onFace /= static_cast<btScalar>(count);
        if (normal.dot(centre - onFace) > 0) normal = -normal;
        planes_.emplace_back(normal.x(), normal.y(), normal.z(), -normal.dot(onFace));
    }
    // A hull with volume has every vertex on or behind every face; a flat one does not close.
    const btScalar tolerance = 1e-4f * std::max<btScalar>(size, 1);
    bool closed = planes_.size() >= 4;
    for (const btVector4& p : planes_) {
        btScalar depth = 0;  // how far the farthest vertex lies behind the face
        for (int i = 0; i < hull.vertices.size() && closed; ++i) {
            btScalar d = p.dot(hull.vertices[i]) + p.w();
            closed = d <= tolerance;
            depth = std::min(depth, d);
        }
        closed = closed && depth < -tolerance;
    }
    if (!closed) {
        planes_.clear();
        return;
    }
    tolerance_ = tolerance;
    for (int i = 0; i < hull.edges.size(); ++i) {
        const btConvexHullComputer::Edge& e = hull.edges[i];
        if (e.getSourceVertex() > e.getTargetVertex()) continue;  // each edge once, not its reverse too
        edges_.push_back(hull.vertices[e.getSourceVertex()]);
        edges_.push_back(hull.vertices[e.getTargetVertex()]);
    }
}

bool HullShape::FaceSeparates(const btConvexShape& other, const btTransform& otherPose, btScalar distance) const {
    const btScalar reach = distance + getMargin() + other.getMarginNonVirtual();
    const btMatrix3x3& basis = otherPose.getBasis();
    for (const btVector4& p : planes_) {
        const btVector3 n(p.x(), p.y(), p.z());
        // The other shape's point deepest towards the face: all of it lies at least this far out.
        const btVector3 deepest = otherPose(other.localGetSupportVertexWithoutMarginNonVirtual(-n * basis));
        if (n.dot(deepest) + p.w() > reach) return true;
    }
    return false;
}

bool HullShape::ClosestPoint(const btVector3& p, btScalar maxDistance, btVector3& point, btVector3& normal,
                             btScalar& gap) const {
    if (planes_.empty()) return false;
    const int count = static_cast<int>(planes_.size());
    int nearest = 0;
    btScalar most = -BT_LARGE_FLOAT;  // the core is never nearer than its farthest face plane
    for (int i = 0; i < count; ++i) {
        const btScalar s = planes_[i].dot(p) + planes_[i].w();
        if (s > most) {
            most = s;
            nearest = i;
        }
    }
    if (most > maxDistance) return false;
    auto faceNormal = [&](int i) { return btVector3(planes_[i].x(), planes_[i].y(), planes_[i].z()); };
    if (most <= 0) {  // inside: out through the nearest face
        normal = faceNormal(nearest);
        point = p - normal * most;
        gap = most;
        return true;
    }
    // Outside: the foot on a face plane, where it lies on the face...
    for (int i = 0; i < count; ++i) {
        const btScalar s = planes_[i].dot(p) + planes_[i].w();
        if (s <= 0) continue;
        const btVector3 foot = p - faceNormal(i) * s;
        bool onFace = true;
        for (int j = 0; j < count && onFace; ++j) onFace = j == i || planes_[j].dot(foot) + planes_[j].w() <= tolerance_;
        if (!onFace) continue;
        normal = faceNormal(i);
        point = foot;
        gap = s;
        return true;
    }
    // ... else the nearest point of an edge (a corner is an edge's end).
    btScalar best = BT_LARGE_FLOAT;
    for (std::size_t k = 0; k < edges_.size(); k += 2) {
        const btVector3& a = edges_[k];
        const btVector3 ab = edges_[k + 1] - a;
        const btScalar length2 = ab.length2();
        const btScalar t = length2 > 0 ? btClamped((p - a).dot(ab) / length2, btScalar(0), btScalar(1)) : 0;
        const btVector3 x = a + ab * t;
        const btScalar d2 = x.distance2(p);
        if (d2 < best) {
            best = d2;
            point = x;
        }
    }
    gap = btSqrt(best);
    if (gap > maxDistance || !(gap > 0)) return false;
    normal = (p - point) / gap;
    return true;
}

bool HullShape::RayTest(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) const {
    if (planes_.empty()) return false;
    const btScalar margin = getMargin();
    const btVector3 delta = to - from;
    btScalar enter = 0, exit = 1;
    int enterPlane = -1;
    for (int i = 0; i < static_cast<int>(planes_.size()); ++i) {
        const btVector4& p = planes_[i];
        const btScalar start = p.dot(from) + p.w() - margin;  // > 0: in front of the face
        const btScalar along = p.dot(delta);
        if (along == 0) {
            if (start > 0) return false;  // parallel and outside
            continue;
        }
        const btScalar t = -start / along;
        if (along < 0) {  // going in through this face
            if (t > enter) {
                enter = t;
                enterPlane = i;
            }
        } else if (t < exit) {
            exit = t;
        }
        if (enter > exit) return false;
    }
    if (enterPlane < 0) return false;  // starts inside
    fraction = enter;
    const btVector4& p = planes_[enterPlane];
    normal.setValue(p.x(), p.y(), p.z());
    return true;
}

}  // namespace engine

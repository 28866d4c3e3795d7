/*
 * Turns a vertex and index list into a Bullet shape: a convex hull when asked for or when the
 * collider belongs to a body, else a triangle mesh with a bounding tree. The hull takes its own
 * scaled points, while the triangle mesh reads buffers kept in this collider, which must therefore
 * outlive it.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/HullShape.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

Collider::Signature MeshCollider::ShapeSignature() const {
    // Size and first vertex stand for the contents: changing a mesh means assigning new lists.
    Vector3 v0 = vertices.empty() ? Vector3::zero() : vertices.front();
    return {static_cast<float>(vertices.size()), static_cast<float>(indices.size()), convex ? 1.0f : 0.0f,
            v0.x, v0.y, v0.z};
}

void MeshCollider::WarnConvexOnce() const {
    if (warnedConvex_) return;
    // Set before logging and not cleared here, so rebuilding the shape does not repeat the
    // message.
    warnedConvex_ = true;
    Log::Warning("Physics: MeshCollider on '" + name() +
                 "' is not convex but belongs to a moving body; its convex hull is used");
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateHull(Vector3 scale) const {
    // Fewer than four points cannot enclose a volume.
    if (vertices.size() < 4) return nullptr;
    std::vector<btVector3> points;
    points.reserve(vertices.size());
    for (Vector3 v : vertices) points.push_back(bt::To(Vector3::Scale(v, scale)));
    return std::make_unique<HullShape>(points);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale, bool inBody) const {
    // A triangle mesh shape from an earlier call points at this array, so it must no longer be
    // used once this runs.
    triangles_.reset();
    if (convex) return CreateHull(scale);
    if (inBody) {
        WarnConvexOnce();
        return CreateHull(scale);
    }
    // Whole triangles only: 7 indices give 2, and the last index is left out of the copy below.
    const int triangleCount = static_cast<int>(indices.size() / 3);
    if (triangleCount == 0 || vertices.empty()) return nullptr;
    // Bullet reads vertices by index without a bounds check, so one bad index rejects the whole
    // mesh.
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(vertices.size())) {
            Log::Error("Physics: MeshCollider on '" + name() + "' has index " + std::to_string(i) +
                       " past its " + std::to_string(vertices.size()) + " vertices");
            return nullptr;
        }
    scaledVertices_.resize(vertices.size() * 3);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vector3 v = Vector3::Scale(vertices[i], scale);
        scaledVertices_[i * 3] = v.x;
        scaledVertices_[i * 3 + 1] = v.y;
        scaledVertices_[i * 3 + 2] = v.z;
    }
    indexCopy_.assign(indices.begin(), indices.begin() + triangleCount * 3);
    // Bullet stores these pointers and copies nothing, so both buffers must stay unresized while
    // the shape lives. Strides are in bytes: three 4-byte values make 12.
    triangles_ = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount, indexCopy_.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices.size()), scaledVertices_.data(), 3 * static_cast<int>(sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
}

float MeshCollider::Volume(Vector3 scale) const {
    // The bounding box stands in for the volume when sharing mass between colliders.
    if (vertices.empty()) return 0;
    Vector3 lo = vertices[0], hi = vertices[0];
    for (Vector3 v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    Vector3 d = Vector3::Scale(hi - lo, scale);
    // A mirrored scale makes the product negative: a unit box scaled by (-1, 2, 1) gives -2,
    // returned as 2. A flat mesh gives 0.
    return std::fabs(d.x * d.y * d.z);
}

}  // namespace engine

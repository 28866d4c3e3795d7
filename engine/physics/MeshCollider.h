#pragma once
// A mesh shape from vertices and triangle indices (three per triangle). Convex: the hull of
// the vertices, usable on moving bodies. Not convex: the exact triangles, static only (on a
// moving body it is taken as convex, with a warning).
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;  // local space (m)
    std::vector<int> indices;       // three per triangle
    bool convex = false;

    MeshCollider();
    ~MeshCollider() override;

    template <typename F> static void Reflect(F& f) {
        Collider::Reflect(f);
        f("vertices", &MeshCollider::vertices);
        f("indices", &MeshCollider::indices);
        f("convex", &MeshCollider::convex);
    }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, bool inBody) const override;
    float Volume(Vector3 scale) const override;
    Signature ShapeSignature() const override;

private:
    std::unique_ptr<btCollisionShape> CreateHull(Vector3 scale) const;
    void WarnConvexOnce() const;
    // The scaled copy the triangle shape points into.
    mutable std::vector<float> scaledVertices_;
    mutable std::vector<int> indexCopy_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    mutable bool warnedConvex_ = false;
};

}  // namespace engine

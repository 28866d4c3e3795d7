#pragma once
// Triangle meshes on the CPU: positions, normals, texture coordinates and a triangle index
// list (clockwise seen from outside, as y-up, z-forward space makes the outward normal
// Cross(b - a, c - a)). The renderer uploads a mesh when it first draws
// it and again whenever `version` changes (call MarkChanged after editing the lists).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 min, max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    std::vector<Vector3> positions;  // (m) in the mesh's own space
    std::vector<Vector3> normals;    // unit, one per position (computed when left empty)
    std::vector<Vector2> uvs;        // one per position, or empty
    std::vector<std::uint32_t> indices;

    // Levels of detail of round procedural shapes: the same shape with fewer segments (null
    // for the coarsest or a mesh without any), and how far (m) this mesh's facets stray from
    // the true surface at most. Renderers draw the coarsest level whose error stays under
    // half a pixel on screen (or half a texel in the shadow map).
    std::shared_ptr<Mesh> coarser;
    float roundError = 0;

    // Flat normals from the triangles where none were given; checks indices; updates bounds.
    // Returns false (and logs with the label) when an index is out of range.
    bool Finish(const char* label = "mesh");
    // An edited mesh no longer matches its coarser levels: they are dropped.
    void MarkChanged() {
        version_ = ++counter_;
        coarser.reset();
        roundError = 0;
    }
    std::uint64_t version() const { return version_; }
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t id() const { return id_; }
    std::size_t triangleCount() const { return indices.size() / 3; }

    Mesh() : id_(++counter_), version_(id_) {}

private:
    static inline std::uint64_t counter_ = 0;
    std::uint64_t id_;
    std::uint64_t version_;
    Bounds bounds_;
};

// Procedural shapes, centred on the origin unless said otherwise. Sizes in metres.
namespace MeshFactory {
std::shared_ptr<Mesh> Box(Vector3 size);
// A ramp: bottom face size.x by size.z, rising along +z from 0 to size.y at the back.
std::shared_ptr<Mesh> Wedge(Vector3 size);
// Axis along y.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
// Axis along y; height is the total, end caps included.
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24, int rings = 8);
// In the xz plane, facing +y.
std::shared_ptr<Mesh> Plane(float width, float depth, int cells = 1);
// Ring around the x axis (a wheel rolling along z): majorRadius to the tube's centre.
std::shared_ptr<Mesh> Torus(float majorRadius, float tubeRadius, int segments = 32, int tubeSegments = 12);
}  // namespace MeshFactory

}  // namespace engine

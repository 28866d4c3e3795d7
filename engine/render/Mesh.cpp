/*
 * Builds the procedural shapes and completes the derived data of a mesh. A shape function appends
 * vertices and indices to a new mesh, mostly through the quad, triangle and grid helpers, which
 * number their indices from the vertices already there, so several pieces can share one mesh.
 * Triangles are wound so that Cross(b - a, c - a) points outwards. Each factory function ends in
 * Finish, which checks the indices, fills in missing normals, measures the bounds and gives the
 * mesh a new version.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

// The order matters: indices are checked first because the split below reads positions through
// them, and bounds come last because the split replaces the positions.
bool Mesh::Finish(const char* label) {
    for (std::uint32_t i : indices)
        if (i >= positions.size()) {
            Log::Error(std::string("Mesh: ") + label + ": index " + std::to_string(i) + " is past the " +
                       std::to_string(positions.size()) + " vertices");
            // One bad index empties the whole list. If the normals are missing as well, the split
            // then leaves no vertices either.
            indices.clear();
            break;
        }
    if (indices.size() % 3 != 0) {
        Log::Error(std::string("Mesh: ") + label + ": index count " + std::to_string(indices.size()) +
                   " is not a multiple of 3");
        // Drops the incomplete last triangle: 7 indices become 6.
        indices.resize(indices.size() / 3 * 3);
    }
    // Any mismatch in count discards the given normals. A square of 4 vertices and 6 indices
    // becomes 6 vertices with indices 0 to 5, since a vertex shared by two faces could not hold
    // both normals.
    if (normals.size() != positions.size()) {
        // Flat shading for data meshes: split every triangle into its own vertices.
        std::vector<Vector3> p;
        std::vector<Vector2> uv;
        std::vector<std::uint32_t> idx;
        normals.clear();
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            Vector3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
            Vector3 n = Vector3::Cross(b - a, c - a).normalized();
            for (int k = 0; k < 3; ++k) {
                p.push_back(positions[indices[t + static_cast<std::size_t>(k)]]);
                // positions keeps its old size until the loop is over, so this test gives the same
                // answer for every corner.
                if (uvs.size() == positions.size()) uv.push_back(uvs[indices[t + static_cast<std::size_t>(k)]]);
                normals.push_back(n);
                idx.push_back(static_cast<std::uint32_t>(idx.size()));
            }
        }
        positions = std::move(p);
        uvs = std::move(uv);
        indices = std::move(idx);
    }
    if (!uvs.empty() && uvs.size() != positions.size()) uvs.clear();
    if (positions.empty()) {
        bounds_ = {};
    } else {
        // Starts from a real vertex; starting from zero would stretch the box to the origin for a
        // mesh that lies away from it.
        bounds_ = {positions[0], positions[0]};
        for (const Vector3& v : positions) {
            bounds_.min = Vector3::Min(bounds_.min, v);
            bounds_.max = Vector3::Max(bounds_.max, v);
        }
    }
    // This also drops the coarser levels and roundError, so they have to be set after Finish.
    MarkChanged();
    return true;
}

namespace {

constexpr float kPi = 3.14159265358979f;

// The first three corners give the normal for all four, so the corners must lie in one plane.
// Faces share no vertices, which keeps the edges between them sharp.
void Quad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // a b c d counter-clockwise seen from outside.
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uvs.insert(m.uvs.end(), {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Tri(Mesh& m, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
    m.uvs.insert(m.uvs.end(), {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A grid of (cols+1) x (rows+1) vertices from a function of (u, v) giving position and normal;
// u runs around, v from bottom to top.
template <typename F> void Grid(Mesh& m, int cols, int rows, F&& at) {
    // cols and rows must be at least 1, as both are divisors. On a closed shape the last column
    // repeats the positions of the first but has u = 1 instead of 0, so the texture does not run
    // backwards across the seam.
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            float u = static_cast<float>(c) / static_cast<float>(cols);
            float v = static_cast<float>(r) / static_cast<float>(rows);
            Vector3 p, n;
            at(u, v, p, n);
            m.positions.push_back(p);
            m.normals.push_back(n);
            m.uvs.push_back({u, v});
        }
    auto stride = static_cast<std::uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            std::uint32_t i = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            // With 4 columns the stride is 5, so the first cell gives triangles 0, 1, 5 and 1, 6,
            // 5. They face Cross(u direction, v direction), and each `at` function must make that
            // point outwards.
            m.indices.insert(m.indices.end(), {i, i + 1, i + stride, i + 1, i + stride + 1, i + stride});
        }
}

// The shapes arrive with one normal per vertex, so Finish does not split them and round sides stay
// smooth.
std::shared_ptr<Mesh> Done(std::shared_ptr<Mesh> m) {
    m->Finish("procedural");
    return m;
}

}  // namespace

namespace MeshFactory {

std::shared_ptr<Mesh> Box(Vector3 s) {
    auto m = std::make_shared<Mesh>();
    Vector3 h = s * 0.5f;
    // Corners 0 to 3 lie at -z and 4 to 7 at +z in the same order, so k and k + 4 differ only in
    // z.
    Vector3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                    {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    Quad(*m, p[1], p[0], p[3], p[2]);  // back (-z)
    Quad(*m, p[4], p[5], p[6], p[7]);  // front (+z)
    Quad(*m, p[0], p[4], p[7], p[3]);  // left (-x)
    Quad(*m, p[5], p[1], p[2], p[6]);  // right (+x)
    Quad(*m, p[3], p[7], p[6], p[2]);  // top
    Quad(*m, p[0], p[1], p[5], p[4]);  // bottom
    return Done(m);
}

std::shared_ptr<Mesh> Wedge(Vector3 s) {
    auto m = std::make_shared<Mesh>();
    // x and z are halved but y is not: the ramp is centred over the origin and stands on y = 0.
    float x = s.x * 0.5f, z = s.z * 0.5f, y = s.y;
    Vector3 a{-x, 0, -z}, b{x, 0, -z}, c{x, 0, z}, d{-x, 0, z}, e{-x, y, z}, f{x, y, z};
    Quad(*m, a, b, c, d);  // bottom, facing down
    Quad(*m, a, e, f, b);  // the slope, facing up and towards -z
    Quad(*m, d, c, f, e);  // back wall (+z)
    Tri(*m, a, d, e);      // left side (-x)
    Tri(*m, b, f, c);      // right side (+x)
    return Done(m);
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    float h = height * 0.5f;
    Grid(*m, segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        float a = u * 2 * kPi;
        // The minus on z makes u run the way that turns the grid's triangles outwards.
        n = {std::cos(a), 0, -std::sin(a)};
        p = {n.x * radius, -h + v * height, n.z * radius};
    });
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? h : -h;
        Vector3 n = cap ? Vector3::up() : Vector3::down();
        // Each cap has its own rim vertices, because the side's vertices at the same places have
        // normals pointing sideways.
        auto centre = static_cast<std::uint32_t>(m->positions.size());
        m->positions.push_back({0, y, 0});
        m->normals.push_back(n);
        m->uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * kPi;
            m->positions.push_back({std::cos(a) * radius, y, -std::sin(a) * radius});
            m->normals.push_back(n);
            m->uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // The rim runs the same way for both caps, so the bottom one swaps two corners to face
            // down. The rim's extra closing vertex is what centre + 2 + i reaches in the last
            // triangle.
            if (cap)
                m->indices.insert(m->indices.end(), {centre, centre + 1 + i, centre + 2 + i});
            else
                m->indices.insert(m->indices.end(), {centre, centre + 2 + i, centre + 1 + i});
        }
    }
    return Done(m);
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    Grid(*m, std::max(3, segments), std::max(2, rings), [&](float u, float v, Vector3& p, Vector3& n) {
        // b is the latitude, from -90 degrees at v = 0 to 90 at v = 1. At the poles a whole row of
        // vertices falls on one point.
        float a = u * 2 * kPi, b = (v - 0.5f) * kPi;
        n = {std::cos(b) * std::cos(a), std::sin(b), -std::cos(b) * std::sin(a)};
        p = n * radius;
    });
    return Done(m);
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    // Half the length of the straight part. A height below two radii gives 0, and so a full sphere
    // that is taller than asked.
    float half = std::max(0.0f, height * 0.5f - radius);
    rings = std::max(2, rings);
    // Rings of the lower cap, the join, the upper cap: v in [0,1] maps to latitude -90..90 with
    // the straight part inserted at the equator.
    int rows = rings * 2 + 1;
    Grid(*m, std::max(3, segments), rows, [&](float u, float v, Vector3& p, Vector3& n) {
        // Recovers the row number from v; adding 0.5 keeps rounding errors from cutting it to the
        // row below.
        int r = static_cast<int>(v * static_cast<float>(rows) + 0.5f);
        float lat;
        float offset;
        if (r <= rings) {
            lat = (static_cast<float>(r) / static_cast<float>(rings) - 1.0f) * kPi * 0.5f;
            offset = -half;
        } else {
            // The equator occurs twice. With 8 rings there are 17 rows of cells: vertex row 8 is
            // latitude 0 at -half and row 9 is latitude 0 at +half, and the cells between them
            // form the straight side.
            lat = static_cast<float>(r - rings - 1) / static_cast<float>(rings) * kPi * 0.5f;
            offset = half;
        }
        float a = u * 2 * kPi;
        n = {std::cos(lat) * std::cos(a), std::sin(lat), -std::cos(lat) * std::sin(a)};
        p = n * radius + Vector3{0, offset, 0};
    });
    return Done(m);
}

std::shared_ptr<Mesh> Plane(float width, float depth, int cells) {
    auto m = std::make_shared<Mesh>();
    cells = std::max(1, cells);
    Grid(*m, cells, cells, [&](float u, float v, Vector3& p, Vector3& n) {
        // z falls as v grows, from depth / 2 to -depth / 2, so that the triangles face up.
        p = {(u - 0.5f) * width, 0, (0.5f - v) * depth};
        n = Vector3::up();
    });
    return Done(m);
}

std::shared_ptr<Mesh> Torus(float major, float tube, int segments, int tubeSegments) {
    auto m = std::make_shared<Mesh>();
    Grid(*m, std::max(3, segments), std::max(3, tubeSegments), [&](float u, float v, Vector3& p, Vector3& n) {
        float a = u * 2 * kPi, b = v * 2 * kPi;
        // Ring in the yz plane, around the x axis.
        Vector3 radial{0, std::cos(a), std::sin(a)};
        // radial and the x axis are perpendicular unit vectors, so this mix by cosine and sine is
        // already of unit length.
        n = radial * std::cos(b) + Vector3{std::sin(b), 0, 0};
        p = radial * major + n * tube;
    });
    return Done(m);
}

}  // namespace MeshFactory

}  // namespace engine

#pragma once
// Triangles of a graphic in its rectangle's local space (UI units, y up).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    std::uint32_t Add(Vector2 p, Vector2 uv, Color32 c) {
        vertices.push_back({p, uv, c});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners lower-left, upper-left, upper-right, lower-right.
    void Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 c) {
        auto a = Add(min, uvMin, c);
        auto b = Add({min.x, max.y}, {uvMin.x, uvMax.y}, c);
        auto d = Add(max, uvMax, c);
        auto e = Add({max.x, min.y}, {uvMax.x, uvMin.y}, c);
        Triangle(a, b, d);
        Triangle(d, e, a);
    }
};

}  // namespace engine

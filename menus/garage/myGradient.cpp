/*
 * Recolours a UI mesh in place in two passes: the first finds its lowest and highest y, the second
 * blends each vertex by where it lies between them.
 */
#include "menus/garage/myGradient.h"

#include <algorithm>
#include <cstdint>

void myGradient::ModifyMesh(engine::UiMesh& mesh) {
    if (mesh.vertices.empty()) return;
    float bottom = mesh.vertices[0].position.y, top = bottom;
    for (const auto& v : mesh.vertices) {
        bottom = std::min(bottom, v.position.y);
        top = std::max(top, v.position.y);
    }
    const float height = top - bottom;
    const engine::Color32 topColor32 = engine::Color32::From(topColor);
    const engine::Color32 bottomColor32 = engine::Color32::From(bottomColor);
    auto blend = [](std::uint8_t from, std::uint8_t to, float t) {
        return static_cast<std::uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
    };
    for (auto& v : mesh.vertices) {
        // A mesh without height would divide by zero, so it takes the bottom colour throughout.
        // With y from 0 to 10, a vertex at 5 gets t = 0.5, and a component going from 0 to 255
        // becomes 127.
        const float t = height > 0 ? (v.position.y - bottom) / height : 0.0f;
        v.color = {blend(bottomColor32.r, topColor32.r, t), blend(bottomColor32.g, topColor32.g, t),
                   blend(bottomColor32.b, topColor32.b, t), blend(bottomColor32.a, topColor32.a, t)};
    }
}

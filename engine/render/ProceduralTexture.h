#pragma once
// Surface textures made by our own code from a short description, so materials need no image
// files: tileable value and gradient noise (the lattice wraps at the texture's edge, so the
// picture repeats without a seam), layered into a pattern per kind of surface, with the
// pattern's own height shading it as if lit from the upper left (relief that reads under any
// light). The result multiplies the material's colour: values sit near white (but "glow",
// a light falling off from the middle to black, for see-through materials that add it).
//   "pattern": {"kind": "grass", "size": 128, "seed": 7, "scale": 4, "contrast": 1}
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

enum class PatternKind { None, Grass, Dirt, Rock, Wood, Metal, Rubber, Concrete, Panel, Noise, Crowd, Glow };

struct TexturePattern {
    PatternKind kind = PatternKind::None;
    int size = 128;        // texels across (a power of two, 8 to 1024)
    int seed = 1;          // another seed gives another picture of the same kind
    int scale = 4;         // noise cells across the texture at the coarsest octave
    float contrast = 1.0f; // 0 flat white, 1 the kind's own, more is stronger

    template <typename F> static void Reflect(F& f) {
        f("kind", &TexturePattern::kind);
        f("size", &TexturePattern::size);
        f("seed", &TexturePattern::seed);
        f("scale", &TexturePattern::scale);
        f("contrast", &TexturePattern::contrast);
    }
    bool empty() const { return kind == PatternKind::None; }
};

namespace procedural {
// Noise in [0, 1] at (x, y) in lattice cells, wrapping every `period` cells.
float ValueNoise(float x, float y, int period, std::uint32_t seed);
// The same with periods of its own along x and y (noise stretched along one axis).
float Stretched(float x, float y, int periodX, int periodY, std::uint32_t seed);
// Gradient (Perlin-like) noise in about [-0.7, 0.7], wrapping every `period` cells.
float GradientNoise(float x, float y, int period, std::uint32_t seed);
// Octaves of value noise at u, v in [0, 1) of the tile, in [0, 1].
float Fbm(float u, float v, int period, int octaves, std::uint32_t seed);
// RGBA8 pixels, size x size, row by row; empty when the description is invalid (logged with
// `label`, which names the material).
std::vector<std::uint8_t> Generate(const TexturePattern& pattern, const std::string& label);
// One channel of soft noise (size x size bytes) for a layer of clouds; tiles.
std::vector<std::uint8_t> CloudLayer(const TexturePattern& pattern);
}  // namespace procedural

}  // namespace engine

KS_ENUM_NAMES(engine::PatternKind, "none", "grass", "dirt", "rock", "wood", "metal", "rubber", "concrete", "panel",
              "noise", "crowd", "glow");

/*
 * Paints tiling textures from numbers alone: the same description gives the same pixels. Generate
 * checks the description, asks At for a colour and height at each texel centre, then shades the
 * colours by the slope between neighbouring heights and packs them as RGBA8. The pattern functions
 * are built on lattice noise, whose corner values come from Hash with coordinates wrapped at a
 * period, and that wrapping is what lets opposite edges meet. CloudLayer uses the same noise
 * directly for a single-channel picture.
 */
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::procedural {

namespace {

// Mixes a lattice point and seed into 32 bits. The arithmetic is unsigned, so overflow wraps in a
// defined way and negative coordinates are fine.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Brings an index into 0 to period - 1, also from below, where % alone would stay negative:
// Wrap(-1, 8) is 7. The period must be above zero.
int Wrap(int i, int period) { return ((i % period) + period) % period; }
// An ease curve with zero slope at 0 and 1, so noise cells join without a visible crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Frac(float v) { return v - std::floor(v); }

struct Rgb {
    float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)}; }
Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

// A pattern's colour (near white) and its height (for the relief) at u, v in [0, 1).
struct Sample {
    Rgb color;
    float height;
};

Sample Grass(float u, float v, int s, std::uint32_t seed) {
    float patch = Fbm(u, v, s, 3, seed);
    // Blades: fine noise stretched along v, so they read as upright strokes.
    float blades = Stretched(u * s * 16.0f, v * s * 4.0f, s * 16, s * 4, seed + 11);
    Rgb dry{1.0f, 0.95f, 0.62f}, lush{0.78f, 1.0f, 0.74f};
    // Patches up to 0.35 are fully lush and those from about 0.80 fully dry, with a blend between.
    Rgb c = Mix(lush, dry, Clamp01((patch - 0.35f) * 2.2f));
    return {Scale(c, 0.72f + 0.28f * blades), 0.6f * blades + 0.4f * patch};
}

Sample Dirt(float u, float v, int s, std::uint32_t seed) {
    float base = Fbm(u, v, s, 4, seed);
    float pebble = ValueNoise(u * s * 8.0f, v * s * 8.0f, s * 8, seed + 5);
    // Only the peaks of the noise become stones: nothing shows below 0.72, and from about 0.89 the
    // stone is full.
    float stones = Clamp01((pebble - 0.72f) * 6.0f);
    Rgb soil{0.92f, 0.82f, 0.7f}, dark{0.62f, 0.52f, 0.44f}, stone{1.0f, 0.98f, 0.95f};
    Rgb c = Mix(Mix(dark, soil, base), stone, stones * 0.8f);
    return {c, base * 0.5f + stones * 0.6f};
}

Sample Rock(float u, float v, int s, std::uint32_t seed) {
    float n = 0, amp = 0.5f;
    int period = s;
    for (int o = 0; o < 4; ++o) {
        // Folding the signed noise at zero gives sharp ridges where it changes sign. The period
        // doubles with the frequency, so every octave still repeats at the tile's edge.
        n += amp * (1.0f - std::fabs(GradientNoise(u * period, v * period, period, seed + o) * 1.6f));
        amp *= 0.5f;
        period *= 2;
    }
    // Zero where the noise crosses zero and 1 once it is about 0.083 away, which leaves thin dark
    // lines; they lower the height as well.
    float crack = Clamp01(std::fabs(GradientNoise(u * s * 2.0f, v * s * 2.0f, s * 2, seed + 9)) * 12.0f);
    Rgb light{1.0f, 0.97f, 0.92f}, dark{0.55f, 0.54f, 0.55f};
    Rgb c = Scale(Mix(dark, light, Clamp01(n * 1.1f)), 0.55f + 0.45f * crack);
    return {c, n * crack};
}

Sample Wood(float u, float v, int s, std::uint32_t seed) {
    // Planks across v, grain rings along u bent by noise, a dark seam between planks.
    float planks = 4.0f;
    float row = std::floor(v * planks);
    float inPlank = Frac(v * planks);
    // The row number in the seed gives each plank its own bend, so the rings do not run on across
    // a seam.
    float warp = Fbm(u, v, s, 3, seed + static_cast<std::uint32_t>(row));
    float rings = 0.5f + 0.5f * std::sin((inPlank * 3.0f + warp * 4.0f + row * 1.7f) * 6.2831853f);
    float grain = Stretched(u * s * 32.0f, v * s * 2.0f, s * 32, s * 2, seed + 3);
    // Fades to dark over the first and last 1/24 of a plank: at 0.02 from its edge the value is
    // 0.48.
    float seam = std::min(Clamp01(inPlank * 24.0f), Clamp01((1.0f - inPlank) * 24.0f));
    Rgb pale{1.0f, 0.9f, 0.75f}, dark{0.72f, 0.55f, 0.4f};
    Rgb c = Scale(Mix(dark, pale, rings * 0.7f + grain * 0.3f), 0.45f + 0.55f * seam);
    // Sampled at one point per row, so a whole plank shares one tone between 0.9 and 1.
    float tone = 0.9f + 0.1f * ValueNoise(row * 3.1f, 0.5f, 64, seed + 7);
    return {Scale(c, tone), seam * (0.8f + 0.2f * rings)};
}

Sample Metal(float u, float v, int s, std::uint32_t seed) {
    // Brushed along u; a few fine scratches.
    float brush = Stretched(u * s * 2.0f, v * s * 48.0f, s * 2, s * 48, seed);
    float blot = Fbm(u, v, s, 2, seed + 4);
    // Keeps just the top tenth of the noise, stretched to the full 0 to 1, so scratches are
    // sparse.
    float scratch = Clamp01((Stretched(u * s * 64.0f, v * s * 3.0f, s * 64, s * 3, seed + 8) - 0.9f) * 10.0f);
    // The parts can add up to 1.12; Generate clamps the final value.
    float l = 0.78f + 0.14f * brush + 0.08f * blot + 0.12f * scratch;
    return {{l * 0.97f, l * 0.99f, l}, brush * 0.2f};
}

Sample Rubber(float u, float v, int s, std::uint32_t seed) {
    float fine = ValueNoise(u * s * 16.0f, v * s * 16.0f, s * 16, seed);
    // Tread blocks across the tile, so a tyre mapped once round shows its pattern.
    float bu = Frac(u * 8.0f), bv = Frac(v * 2.0f + (Frac(u * 4.0f) > 0.5f ? 0.25f : 0.0f));
    float block = (bu > 0.15f && bu < 0.85f && bv > 0.1f && bv < 0.75f) ? 1.0f : 0.0f;
    float l = 0.55f + 0.25f * block + 0.12f * fine;
    return {{l, l, l}, block};
}

Sample Concrete(float u, float v, int s, std::uint32_t seed) {
    float blotch = Fbm(u, v, s, 4, seed);
    float speck = ValueNoise(u * s * 32.0f, v * s * 32.0f, s * 32, seed + 2);
    float su = Frac(u * 2.0f), sv = Frac(v * 2.0f);
    // Two by two slabs a tile; the joint darkens over the outer 1/80 of each slab.
    float seam = std::min(std::min(Clamp01(su * 80.0f), Clamp01((1 - su) * 80.0f)),
                          std::min(Clamp01(sv * 80.0f), Clamp01((1 - sv) * 80.0f)));
    float l = (0.7f + 0.2f * blotch + 0.1f * speck) * (0.6f + 0.4f * seam);
    return {{l, l * 0.99f, l * 0.96f}, seam * 0.8f + blotch * 0.2f};
}

Sample Panel(float u, float v, int s, std::uint32_t seed) {
    // Painted sheet: flat paint with a little wear, a border seam and a rivet in each corner.
    float wear = Fbm(u, v, s, 3, seed);
    float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
    // Fully dark up to 0.015 from the border and full paint from about 0.032.
    float seam = Clamp01((edge - 0.015f) * 60.0f);
    float rivet = 1.0f;
    for (float cu : {0.06f, 0.94f})
        for (float cv : {0.06f, 0.94f}) {
            float d = std::hypot(u - cu, v - cv);
            // A rivet is 0.7 at its centre and nears 0.9 at its rim. The colour is multiplied by
            // this, while the height uses 2 - rivet, so the darker middle also stands highest, at
            // 1.3.
            if (d < 0.025f) rivet = 0.7f + 8.0f * d;
        }
    float l = (0.86f + 0.14f * wear) * (0.55f + 0.45f * seam) * std::min(rivet, 1.0f);
    return {{l, l, l}, seam * (2.0f - rivet)};
}

Sample Crowd(float u, float v, int s, std::uint32_t seed) {
    // Rows of people: a head and shirt of its own colour in every cell, dark seats between.
    const float cells = static_cast<float>(s * 4);
    int cx = static_cast<int>(u * cells), cy = static_cast<int>(v * cells);
    float fu = Frac(u * cells), fv = Frac(v * cells);
    // One hash per cell, so all texels of a person agree; its three low bytes give the shirt's
    // red, green and blue, each from 0.3 to 1.
    std::uint32_t h = Hash(cx, cy, seed);
    Rgb shirt{0.3f + 0.7f * static_cast<float>(h & 255u) / 255.0f, 0.3f + 0.7f * static_cast<float>((h >> 8) & 255u) / 255.0f,
              0.3f + 0.7f * static_cast<float>((h >> 16) & 255u) / 255.0f};
    float head = std::hypot(fu - 0.5f, fv - 0.3f) < 0.16f ? 1.0f : 0.0f;
    float body = (std::fabs(fu - 0.5f) < 0.3f && fv > 0.45f && fv < 0.95f) ? 1.0f : 0.0f;
    // The head is tested first, as its circle reaches to 0.46 and overlaps the shirt that starts
    // at 0.45.
    Rgb c = head > 0 ? Rgb{0.95f, 0.8f, 0.65f} : body > 0 ? shirt : Rgb{0.25f, 0.25f, 0.3f};
    return {c, head + body};
}

Sample Glow(float u, float v) {
    // Light falling off from the tile's middle to nothing at its inner circle: a lamp's pool,
    // a halo. Flat (no relief), black at the edges and corners, so it can be added.
    float r = std::min(std::hypot(u - 0.5f, v - 0.5f) * 2.0f, 1.0f);
    float l = (1.0f - r * r) * (1.0f - r * r);
    return {{l, l, l}, 0.0f};
}

Sample Plain(float u, float v, int s, std::uint32_t seed) {
    float n = Fbm(u, v, s, 4, seed);
    float l = 0.75f + 0.25f * n;
    return {{l, l, l}, n};
}

// Noise and None both end in Plain, so each kind yields a picture. Glow takes neither scale nor
// seed.
Sample At(PatternKind kind, float u, float v, int s, std::uint32_t seed) {
    switch (kind) {
        case PatternKind::Grass: return Grass(u, v, s, seed);
        case PatternKind::Dirt: return Dirt(u, v, s, seed);
        case PatternKind::Rock: return Rock(u, v, s, seed);
        case PatternKind::Wood: return Wood(u, v, s, seed);
        case PatternKind::Metal: return Metal(u, v, s, seed);
        case PatternKind::Rubber: return Rubber(u, v, s, seed);
        case PatternKind::Concrete: return Concrete(u, v, s, seed);
        case PatternKind::Panel: return Panel(u, v, s, seed);
        case PatternKind::Crowd: return Crowd(u, v, s, seed);
        case PatternKind::Glow: return Glow(u, v);
        case PatternKind::Noise:
        case PatternKind::None: break;
    }
    return Plain(u, v, s, seed);
}

}  // namespace

float ValueNoise(float x, float y, int period, std::uint32_t seed) { return Stretched(x, y, period, period, seed); }

// Value noise from 0 to 1 with a separate period on each axis. The four corners round the point
// are hashed and blended. With periodX 4, x = 3.5 blends corners 3 and 4, and 4 wraps to 0, the
// corner the next tile starts with.
float Stretched(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    periodX = std::max(periodX, 1);
    periodY = std::max(periodY, 1);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    auto at = [&](int i, int j) {
        return static_cast<float>(Hash(Wrap(i, periodX), Wrap(j, periodY), seed) & 0xffffu) / 65535.0f;
    };
    return Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), fx), Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

// Each corner holds a random direction, and its value is the dot product with the offset from that
// corner. The result is therefore zero at every lattice point and swings to both sides of zero,
// unlike ValueNoise.
float GradientNoise(float x, float y, int period, std::uint32_t seed) {
    period = std::max(period, 1);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float dx = x - static_cast<float>(x0), dy = y - static_cast<float>(y0);
    auto grad = [&](int i, int j, float px, float py) {
        float a = static_cast<float>(Hash(Wrap(i, period), Wrap(j, period), seed) & 0xffffu) / 65535.0f * 6.2831853f;
        return std::cos(a) * px + std::sin(a) * py;
    };
    float fx = Smooth(dx), fy = Smooth(dy);
    return Lerp(Lerp(grad(x0, y0, dx, dy), grad(x0 + 1, y0, dx - 1, dy), fx),
                Lerp(grad(x0, y0 + 1, dx, dy - 1), grad(x0 + 1, y0 + 1, dx - 1, dy - 1), fx), fy);
}

// Adds octaves of value noise, each at half the strength and twice the frequency of the one
// before, with its own seed. u and v run over one tile from 0 to 1.
float Fbm(float u, float v, int period, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + o * 31u);
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    // Dividing by the summed strengths brings the result back to 0 to 1: three octaves sum to
    // 0.875. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

std::vector<std::uint8_t> Generate(const TexturePattern& p, const std::string& label) {
    const int n = p.size;
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 96 & 95 is 64.
    // A refused description gives an empty list.
    if (n < 8 || n > 1024 || (n & (n - 1)) != 0) {
        Log::Error("Render: " + label + ": pattern size " + std::to_string(n) + " is not a power of two from 8 to 1024");
        return {};
    }
    if (p.scale < 1 || p.scale > 64) {
        Log::Error("Render: " + label + ": pattern scale " + std::to_string(p.scale) + " is not from 1 to 64");
        return {};
    }
    const auto seed = static_cast<std::uint32_t>(p.seed);
    // All heights are computed before any shading, because each texel needs its left and upper
    // neighbours, which at the edges lie on the far side of the tile.
    std::vector<Sample> samples(static_cast<std::size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            samples[static_cast<std::size_t>(y) * n + x] =
                At(p.kind, (static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n, p.scale, seed);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Sample& s = samples[static_cast<std::size_t>(y) * n + x];
            // Relief: the slope towards the upper left, wrapped like the pattern.
            float hl = samples[static_cast<std::size_t>(y) * n + Wrap(x - 1, n)].height;
            float hu = samples[static_cast<std::size_t>(Wrap(y - 1, n)) * n + x].height;
            // Level ground gives 1 and leaves the colour alone; a texel 0.1 higher than both
            // neighbours is brightened to 1.12, and a lower one is darkened.
            float relief = 1.0f + 0.6f * ((s.height - hl) + (s.height - hu));
            Rgb c = Scale(s.color, relief);
            auto put = [&](float value, int k) {
                // Contrast 0 gives plain white, 1 the pattern as computed, and more pushes it
                // further from white. Clamping comes afterwards, so the byte cannot overflow.
                float v = Lerp(1.0f, value, p.contrast);
                rgba[(static_cast<std::size_t>(y) * n + x) * 4 + k] =
                    static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
            };
            put(c.r, 0);
            put(c.g, 1);
            put(c.b, 2);
            rgba[(static_cast<std::size_t>(y) * n + x) * 4 + 3] = 255;
        }
    return rgba;
}

// One byte per texel, with no relief, contrast or pattern kind. An odd size is clamped instead of
// refused, so the list has n * n entries for the clamped n: a size of 2000 gives 1024 by 1024.
std::vector<std::uint8_t> CloudLayer(const TexturePattern& p) {
    const int n = std::clamp(p.size, 8, 1024);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = Fbm((x + 0.5f) / n, (y + 0.5f) / n, std::max(p.scale, 1), 5, static_cast<std::uint32_t>(p.seed));
            out[static_cast<std::size_t>(y) * n + x] = static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
        }
    return out;
}

}  // namespace engine::procedural

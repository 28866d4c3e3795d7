/*
 * Draws UI sprites from signed distance shapes chosen by name, and keeps them for reuse. Get looks
 * in the cache; on a miss Make splits the name at its first colon, picks a shape and passes it to
 * Render, which samples it into a white texture with the coverage in alpha. The cache and its
 * mutex are shared by all callers.
 */
#include "engine/ui/SpriteLibrary.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Shapes are signed distances in a 64 x 64 unit box centred on 0 (y up), negative inside.
using Sdf = std::function<float(Vector2)>;
constexpr float kUnits = 64;
// Shapes drawn in the full 64 unit box become 128 x 128 pixel textures.
constexpr float kPixelsPerUnit = 2;

float Circle(Vector2 p, Vector2 c, float r) { return (p - c).magnitude() - r; }
// `half` includes the rounding: the core shrinks by `radius` and the final subtraction grows it
// back. With half 10 and radius 2, a point 13 to the right gives d.x = 5 and a distance of 5 - 2 =
// 3.
float Box(Vector2 p, Vector2 c, Vector2 half, float radius = 0) {
    Vector2 d{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(d.x, d.y), 0.0f) - radius;
}
// Clamping h to the two ends gives the stroke round caps. The points a and b must differ, or the
// division is by zero.
float Segment(Vector2 p, Vector2 a, Vector2 b, float thickness) {
    Vector2 pa = p - a, ba = b - a;
    float h = Mathf::Clamp01(Vector2::Dot(pa, ba) / Vector2::Dot(ba, ba));
    return (pa - ba * h).magnitude() - thickness * 0.5f;
}
// Takes the nearest edge by squared distance, with one square root at the end. The sign flips at
// each edge that a horizontal ray from p crosses, so an odd count means inside and the winding
// order does not matter. Needs at least one point, and neighbouring points must differ.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        Vector2 b = w - e * Mathf::Clamp01(Vector2::Dot(w, e) / Vector2::Dot(e, e));
        d = std::min(d, Vector2::Dot(b, b));
        // One end of the height test is inclusive and the other is not, so a corner shared by two
        // edges is not counted twice.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float Union(float a, float b) { return std::min(a, b); }
// Removes b from a: a point stays inside just where it is inside a and outside b.
float Cut(float a, float b) { return std::max(a, -b); }
// r is the middle of the stroke: r 19 and w 8 cover the radii 15 to 23.
float Ring(Vector2 p, Vector2 c, float r, float w) { return std::fabs(Circle(p, c, r)) - w * 0.5f; }
// Angle of p around c in degrees, counter-clockwise from +x, in [0, 360).
float AngleOf(Vector2 p, Vector2 c) {
    float a = std::atan2(p.y - c.y, p.x - c.x) * Mathf::Rad2Deg;
    return a < 0 ? a + 360 : a;
}
// Corners alternate between the two radii, starting at the top; 5 points give 10 corners, 36
// degrees apart.
std::vector<Vector2> StarPoints(float outer, float inner, int points) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = (90.0f + i * 180.0f / points) * Mathf::Deg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

std::shared_ptr<Sprite> Render(const std::string& name, float unitsW, float unitsH, float ppu,
                               const Sdf& sdf, Vector4 borderPx = {}) {
    // Rounded up, so that a fractional size does not lose its last partial pixel.
    int w = static_cast<int>(std::ceil(unitsW * ppu)),
        h = static_cast<int>(std::ceil(unitsH * ppu));
    auto tex = std::make_shared<UiTexture>("sprite " + name, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centre in units, origin at the middle, y up.
            Vector2 p{(x + 0.5f) / ppu - unitsW * 0.5f, unitsH * 0.5f - (y + 0.5f) / ppu};
            // Turns the distance into pixels for an edge one pixel wide: half a pixel inside is
            // fully covered, on the outline is 0.5 and half a pixel outside is 0.
            float coverage = Mathf::Clamp01(0.5f - sdf(p) * ppu);
            std::uint8_t* px = tex->pixel(x, y);
            // Transparent pixels are white too, so blending between neighbouring pixels does not
            // darken the edge.
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(coverage * 255.0f + 0.5f);
        }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = std::move(tex);
    s->pixelRect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    s->border = borderPx;
    s->pixelsPerUnit = ppu;
    return s;
}

// Turns the point backwards instead of the shape forwards. At 90 degrees the point (0, 28) becomes
// (28, 0), the tip of the right-pointing arrow, so the arrow points up. The sine and cosine are
// captured by value because the function outlives this call.
Sdf Arrow(float angleDegrees) {
    float a = angleDegrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return [c, s](Vector2 p) {
        Vector2 q{p.x * c + p.y * s, -p.x * s + p.y * c};  // rotated into a right-pointing arrow
        float head = Polygon(q, {{4, 24}, {28, 0}, {4, -24}});
        return Union(head, Box(q, {-10, 0}, {15, 8}));
    };
}

float Speaker(Vector2 p) {
    // The box ends at x = -11 and the horn starts at -14, so the two overlap without a seam.
    return Union(Box(p, {-18, 0}, {7, 9}, 1.5f),
                 Polygon(p, {{-14, 9}, {0, 22}, {0, -22}, {-14, -9}}));
}

const std::map<std::string, Sdf>& Icons() {
    // Built on first use. The map keeps its keys sorted, which also sets the order of IconNames.
    static const std::map<std::string, Sdf> icons = {
        {"pause",
         [](Vector2 p) {
             return Union(Box(p, {-11, 0}, {6, 22}, 2), Box(p, {11, 0}, {6, 22}, 2));
         }},
        {"play",
         [](Vector2 p) {
             // Subtracting from a distance grows the shape by 1.5 units and rounds its corners.
             return Polygon(p, {{-16, 24}, {24, 0}, {-16, -24}}) - 1.5f;
         }},
        {"home",
         [](Vector2 p) {
             float roof = Polygon(p, {{-28, 2}, {0, 26}, {28, 2}});
             float body = Box(p, {0, -11}, {18, 15});
             // The door reaches y = -26, the bottom of the body, so it is open below.
             return Cut(Union(roof, body), Box(p, {0, -16}, {6, 10}));
         }},
        {"restart",
         [](Vector2 p) {
             float ring = Ring(p, {0, 0}, 19, 8);
             float a = AngleOf(p, {0, 0});
             // A distance of 4 units is well outside the outline, so these pixels come out fully
             // transparent.
             if (a > 60 && a < 110) ring = std::max(ring, 4.0f);  // gap at the top
             float head = Polygon(p, {{-2, 30}, {18, 19}, {-2, 8}});
             return Union(ring, head);
         }},
        {"coin",
         [](Vector2 p) {
             float disc = Circle(p, {0, 0}, 28);
             return Cut(Cut(disc, Ring(p, {0, 0}, 21, 3)), Box(p, {0, 0}, {3, 11}, 1.5f));
         }},
        {"lock",
         [](Vector2 p) {
             float body = Box(p, {0, -10}, {20, 16}, 3);
             // The half ring covers radii 9 to 15 and the legs below span the same 9 to 15 on each
             // side, so they join at y = 8. The legs run down into the body, whose top is at 6.
             float shackle = p.y >= 8 ? Ring(p, {0, 8}, 12, 6)
                                      : Union(Box(p, {-12, 4}, {3, 5}), Box(p, {12, 4}, {3, 5}));
             float keyhole = Union(Circle(p, {0, -7}, 4), Box(p, {0, -13}, {1.8f, 6}));
             return Cut(Union(body, shackle), keyhole);
         }},
        {"gear",
         [](Vector2 p) {
             float a = AngleOf(p, {0, 0}) * Mathf::Deg2Rad;
             // The cosine peaks eight times per turn, which gives eight teeth of radius 28 with
             // gaps at 21.
             float teeth = std::cos(a * 8) > 0.2f ? 28.0f : 21.0f;
             float outer = p.magnitude() - teeth;
             return Cut(outer, Circle(p, {0, 0}, 9));
         }},
        {"sound",
         [](Vector2 p) {
             // A huge starting distance lets the first ring win the union.
             float waves = 1e9f;
             for (float r : {10.0f, 19.0f}) {
                 float ring = Ring(p, {2, 0}, r, 4.5f);
                 float a = AngleOf(p, {2, 0});
                 // Keeps the arc within 50 degrees of +x. That range wraps through 0, hence the
                 // "or" between the two tests.
                 if (!(a < 50 || a > 310)) ring = std::max(ring, 4.0f);
                 waves = Union(waves, ring);
             }
             return Union(Speaker(p), waves);
         }},
        {"mute",
         [](Vector2 p) {
             float x = Union(Segment(p, {8, 10}, {26, -10}, 5), Segment(p, {8, -10}, {26, 10}, 5));
             return Union(Speaker(p), x);
         }},
        {"close",
         [](Vector2 p) {
             return Union(Segment(p, {-18, 18}, {18, -18}, 8), Segment(p, {-18, -18}, {18, 18}, 8));
         }},
        {"check",
         [](Vector2 p) {
             return Union(Segment(p, {-22, 0}, {-7, -15}, 8), Segment(p, {-7, -15}, {22, 16}, 8));
         }},
        {"plus",
         [](Vector2 p) {
             return Union(Box(p, {0, 0}, {24, 4}, 2), Box(p, {0, 0}, {4, 24}, 2));
         }},
        {"minus",
         [](Vector2 p) {
             return Box(p, {0, 0}, {24, 4}, 2);
         }},
        {"menu",
         [](Vector2 p) {
             return Union(Union(Box(p, {0, 16}, {24, 4}, 2), Box(p, {0, 0}, {24, 4}, 2)),
                          Box(p, {0, -16}, {24, 4}, 2));
         }},
        {"star", [](Vector2 p) { return Polygon(p, StarPoints(30, 12.5f, 5)); }},
    };
    return icons;
}

std::shared_ptr<Sprite> Make(const std::string& name) {
    auto colon = name.find(':');
    std::string kind = name.substr(0, colon);
    // Without a colon the whole name is the kind and there is no argument.
    std::string arg = colon == std::string::npos ? "" : name.substr(colon + 1);
    if (kind == "white" || kind.empty()) {
        // A constant distance far inside makes each pixel fully opaque.
        return Render(name, 4, 4, 1, [](Vector2) { return -10.0f; });
    }
    if (kind == "rounded") {
        float r = arg.empty() ? 8.0f : std::stof(arg);
        // Written as a negated test so that NaN is refused too. The upper limit bounds the texture
        // at 1028 pixels a side.
        if (!(r > 0) || r > 256) return nullptr;
        float side = 2 * r + 2;
        // For radius 8 the side is 18 units or 36 pixels; borders of 17 pixels leave 2 in the
        // middle to stretch.
        float borderPx = (r + 0.5f) * kPixelsPerUnit;
        return Render(name, side, side, kPixelsPerUnit,
                      [r, side](Vector2 p) {
                          return Box(p, {0, 0}, {side * 0.5f, side * 0.5f}, r);
                      },
                      {borderPx, borderPx, borderPx, borderPx});
    }
    if (kind == "frame") {
        // "frame:R" or "frame:R:W": the outline of "rounded:R", W units wide (4).
        const auto second = arg.find(':');
        float r = arg.empty() ? 8.0f : std::stof(arg.substr(0, second));
        float w = second == std::string::npos ? 4.0f : std::stof(arg.substr(second + 1));
        // A width of at most r keeps the corner radius of the stroke's middle line, r - w / 2,
        // above zero.
        if (!(r > 0) || r > 256 || !(w > 0) || w > r) return nullptr;
        float side = 2 * r + 2;
        float borderPx = (r + 0.5f) * kPixelsPerUnit;
        return Render(
            name, side, side, kPixelsPerUnit,
            [r, w, side](Vector2 p) {
                // The stroke's middle line lies half a width inside the edge, so its outer edge
                // matches "rounded". For r 8 and w 4 the line has half size 7 and corner radius 6,
                // with 2 units of stroke on each side.
                const float inset = w * 0.5f;
                return std::fabs(
                           Box(p, {0, 0}, {side * 0.5f - inset, side * 0.5f - inset}, r - inset)) -
                       inset;
            },
            {borderPx, borderPx, borderPx, borderPx});
    }
    if (kind == "circle" && arg.empty())
        return Render(name, kUnits, kUnits, kPixelsPerUnit, [](Vector2 p) {
            // Radius 31 in a box of half size 32 leaves a unit of margin for the soft edge.
            return Circle(p, {0, 0}, 31);
        });
    if (kind == "ring") {
        float w = arg.empty() ? 4.0f : std::stof(arg);
        return Render(name, kUnits, kUnits, kPixelsPerUnit, [w](Vector2 p) {
            // The outer edge stays at 31 for any width: w 4 puts the middle at 29 and covers 27 to
            // 31.
            return Ring(p, {0, 0}, 31 - w * 0.5f, w);
        });
    }
    if (kind == "star" && arg.empty())
        return Render(name, kUnits, kUnits, kPixelsPerUnit, Icons().at("star"));
    if (kind == "triangle" && arg.empty())
        return Render(name, kUnits, kUnits, kPixelsPerUnit, [](Vector2 p) {
            return Polygon(p, {{-30, -26}, {0, 28}, {30, -26}});
        });
    if (kind == "arrow") {
        static const std::map<std::string, float> angles = {
            {"right", 0}, {"up", 90}, {"left", 180}, {"down", 270}};
        auto it = angles.find(arg.empty() ? "right" : arg);
        if (it == angles.end()) return nullptr;
        return Render(name, kUnits, kUnits, kPixelsPerUnit, Arrow(it->second));
    }
    if (kind == "icon") {
        auto it = Icons().find(arg);
        if (it == Icons().end()) return nullptr;
        return Render(name, kUnits, kUnits, kPixelsPerUnit, it->second);
    }
    return nullptr;
}

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}
// The transparent comparison lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view name) {
    // Held while drawing as well, so two threads asking for one name draw it once. Make must not
    // call Get, which would lock the same mutex again.
    std::lock_guard lock(CacheMutex());
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> s;
    try {
        s = Make(std::string(name));
    } catch (const std::exception&) {
        s = nullptr;  // a malformed number after the colon
    }
    if (!s) Log::Error("[UI] unknown sprite \"" + std::string(name) + "\"");
    // A failure is stored as null too, so a bad name is logged once and not retried until Clear.
    cache.emplace(std::string(name), s);
    return s;
}

const std::vector<std::string>& SpriteLibrary::IconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& [k, v] : Icons()) n.push_back(k);
        return n;
    }();
    return names;
}

void SpriteLibrary::Clear() {
    std::lock_guard lock(CacheMutex());
    // Sprites still held elsewhere live on through their shared pointers; the next Get for the
    // name draws a separate one.
    Cache().clear();
}

}  // namespace engine

/*
 * Turns a rectangle, an optional sprite and the fill settings into quads or a triangle fan.
 * PopulateMesh fits the rectangle and picks one of four drawing helpers by type and fill method.
 * The sprite is looked up by name on first use and cached, so the const getters may change the
 * mutable cache. Fills compute texture coordinates against the whole rectangle, which crops the
 * sprite instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {

// Drops the cached result without a lookup; that waits until sprite() is next called.
void Image::SetSprite(std::string_view name) {
    spriteName_ = std::string(name);
    resolved_ = false;
}

// Recording the name as already resolved makes Resolve keep this very object instead of asking the
// library. A null pointer clears the sprite.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    spriteName_ = sprite ? sprite->name : "";
    resolvedName_ = spriteName_;
    sprite_ = std::move(sprite);
    resolved_ = true;
}

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

void Image::Resolve() const {
    // Reflect exposes spriteName_ directly, so a new name can arrive without SetSprite; the
    // comparison catches that. A lookup that gave null is cached as well, and is not repeated
    // while the name stays the same.
    if (resolved_ && resolvedName_ == spriteName_) return;
    resolved_ = true;
    resolvedName_ = spriteName_;
    sprite_ = spriteName_.empty() ? nullptr : SpriteLibrary::Get(spriteName_);
}

const Sprite* Image::sprite() const {
    Resolve();
    return sprite_.get();
}

const UiTexture* Image::mainTexture() const {
    const Sprite* s = sprite();
    return s ? s->texture.get() : nullptr;
}

float Image::preferredWidth() const {
    const Sprite* s = sprite();
    if (!s) return 0;
    // A sliced image prefers just the room for its borders, as the middle can stretch. Borders of
    // 16 and 16 with pixelsPerUnit 1 and multiplier 2 give 16.
    if (type == Type::Sliced)
        return (s->border.x + s->border.z) / s->pixelsPerUnit / pixelsPerUnitMultiplier;
    return s->size().x;
}

float Image::preferredHeight() const {
    const Sprite* s = sprite();
    if (!s) return 0;
    if (type == Type::Sliced)
        return (s->border.y + s->border.w) / s->pixelsPerUnit / pixelsPerUnitMultiplier;
    return s->size().y;
}

Vector2 Image::UvAt(UiRect r, Vector2 p) const {
    // An empty rectangle maps to fraction 0 rather than dividing by zero.
    Vector2 f{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
    const Sprite* s = sprite();
    return s ? s->Uv(f) : Vector2{f.x, 1 - f.y};
}

void Image::PopulateMesh(UiMesh& mesh) {
    UiRect r = rectTransform()->rect();
    const Sprite* s = sprite();
    // A sprite twice as wide as high in a 100 by 100 rectangle becomes 100 by 50, and a pivot of
    // 0.5 moves it up by 25. Flat sprites and rectangles are left out because both heights are
    // divisors.
    if (s && preserveAspect && type != Type::Sliced && s->size().y > 0 && r.height > 0) {
        float spriteRatio = s->size().x / s->size().y, rectRatio = r.width / r.height;
        Vector2 pivot = rectTransform()->pivot();
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    // A sliced image without borders, or without a sprite, falls through to Simple.
    if (type == Type::Sliced && s && (s->border.x + s->border.y + s->border.z + s->border.w) > 0)
        Sliced(mesh, r);
    else if (type == Type::Filled &&
             (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical))
        FilledBar(mesh, r);
    else if (type == Type::Filled)
        FilledRadial(mesh, r);
    else
        Simple(mesh, r);
}

void Image::Simple(UiMesh& mesh, UiRect r) const {
    mesh.Quad(r.min(), r.max(), UvAt(r, r.min()), UvAt(r, r.max()), VertexColor());
}

void Image::Sliced(UiMesh& mesh, UiRect r) const {
    const Sprite* s = sprite();
    // Converts border pixels to UI units.
    float scale = 1.0f / (s->pixelsPerUnit * pixelsPerUnitMultiplier);
    float l = s->border.x * scale, b = s->border.y * scale, rt = s->border.z * scale,
          t = s->border.w * scale;
    // Borders larger than the rectangle shrink together.
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and meet
        // without overlapping.
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    float w = s->pixelRect.width, h = s->pixelRect.height;
    // Texture cuts use the unscaled borders, so shrunken corners still show their whole border
    // art.
    float us[4] = {0, s->border.x / w, 1 - s->border.z / w, 1};
    float vs[4] = {0, s->border.y / h, 1 - s->border.w / h, 1};
    Color32 c = VertexColor();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Skips cells with no area, such as those of a zero border.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            mesh.Quad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, s->Uv({us[x], vs[y]}),
                      s->Uv({us[x + 1], vs[y + 1]}), c);
        }
}

void Image::FilledBar(UiMesh& mesh, UiRect r) const {
    // fillAmount is a public field, so it may hold a value that never went through SetFillAmount.
    float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    UiRect part = r;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * f;
        // Origin 1 keeps the far edge fixed: a quarter of a 200 wide bar is 50 wide and starts at
        // 150.
        if (fillOrigin == 1) part.x = r.xMax() - part.width;
    } else {
        part.height = r.height * f;
        if (fillOrigin == 1) part.y = r.yMax() - part.height;
    }
    mesh.Quad(part.min(), part.max(), UvAt(r, part.min()), UvAt(r, part.max()), VertexColor());
}

void Image::FilledRadial(UiMesh& mesh, UiRect r) const {
    float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    Vector2 centre;
    float startAngle, sweep;  // degrees, counter-clockwise from +x
    // Wraps any origin into 0 to 3; the added 4 handles negative remainders, so -1 becomes 3.
    int o = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial360) {
        static const float starts[4] = {270, 180, 90, 0};  // bottom, left, top, right
        centre = r.center();
        startAngle = starts[o];
        sweep = 360 * f;
    } else if (fillMethod == FillMethod::Radial180) {
        static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {0, 90, 180, 270};  // the half-disc opens away from its edge
        centre = {r.x + r.width * edges[o].x, r.y + r.height * edges[o].y};
        // Both directions cover the same half-disc from opposite ends: for the bottom origin, 0 up
        // to 180 or 180 down to 0.
        startAngle = fillClockwise ? starts[o] + 180 : starts[o];
        sweep = 180 * f;
    } else {
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Each start opens the quarter into the rectangle; from the upper-left corner it spans 270
        // to 360.
        static const float starts[4] = {0, 270, 180, 90};
        centre = {r.x + r.width * corners[o].x, r.y + r.height * corners[o].y};
        startAngle = fillClockwise ? starts[o] + 90 : starts[o];
        sweep = 90 * f;
    }
    if (fillClockwise) sweep = -sweep;
    // Fan from the centre to points on the rectangle's edge, with a point at every corner
    // the sweep passes.
    auto edgePoint = [&](float deg) {
        float a = deg * Mathf::Deg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        // Finds the shortest distance along the ray to a side it heads towards. Nearly zero
        // components are skipped, as the ray runs parallel to those sides and the division would
        // blow up.
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
        return centre + d * std::max(t, 0.0f);
    };
    std::vector<float> angles{startAngle};
    Vector2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
    std::vector<float> cornerAngles;
    for (Vector2 c : corners) {
        Vector2 d = c - centre;
        // A corner lying on the centre, as in Radial90, has no direction.
        if (d.sqrMagnitude() > 1e-8f) cornerAngles.push_back(std::atan2(d.y, d.x) * Mathf::Rad2Deg);
    }
    int steps = 32;
    for (int i = 1; i <= steps; ++i) {
        float a0 = startAngle + sweep * (i - 1) / steps, a1 = startAngle + sweep * i / steps;
        for (float ca : cornerAngles)
            for (float k = -720; k <= 720; k += 360) {
                // atan2 gives -180 to 180 while sweeps run beyond that, so whole turns are tried.
                // Sweeping clockwise from 90, the upper-left corner of a square at 135 is found as
                // -225. The strict comparison avoids repeating angles already added as step ends.
                float c = ca + k;
                if ((c > std::min(a0, a1)) && (c < std::max(a0, a1))) angles.push_back(c);
            }
        angles.push_back(a1);
    }
    // Corners were added before the end of their step in no set order; sorting along the sweep
    // makes neighbouring points share a triangle.
    if (sweep < 0)
        std::sort(angles.begin(), angles.end(), std::greater<>());
    else
        std::sort(angles.begin(), angles.end());
    Color32 col = VertexColor();
    auto hub = mesh.Add(centre, UvAt(r, centre), col);
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        Vector2 p = edgePoint(angles[i]);
        auto v = mesh.Add(p, UvAt(r, p), col);
        if (i > 0) mesh.Triangle(hub, prev, v);
        prev = v;
    }
}

}  // namespace engine

/*
 * Turns the visible test banners and the showing full-screen ad into coloured and textured
 * triangles for the engine's UI overlay. DrawAds asks AdsStandIn what is on screen, gives banners
 * to one Painter and the full-screen ad to another, then submits both. Each Painter gathers shapes
 * and text in separate batches, and their sort orders decide what covers what. Layout is worked
 * out in pixels from the top-left and flipped to the engine's upward y only when a quad is
 * emitted.
 */
#include "sdk/ads/AdDrawing.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiDraw.h"
#include "sdk/ads/AdsStandIn.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"

namespace sdk {
namespace {

// Shapes in one batch, text in another (over the shapes), in screen pixels from the top-left;
// a painter with a higher layer draws wholly over one with a lower.
class Painter {
public:
    // Each layer takes two consecutive sort orders, shapes then text. Layer 0 uses kAdsSortOrder
    // and the next value, layer 1 the two after that, so the shapes of layer 1 also cover the text
    // of layer 0.
    explicit Painter(int layer) {
        shapes_.sortOrder = kAdsSortOrder + 2 * layer;
        text_.sortOrder = kAdsSortOrder + 2 * layer + 1;
        font_ = engine::Font::Default(true);
        if (font_) text_.texture = font_->atlas().get();
    }

    void Fill(const ScreenRect& r, engine::Color32 c) { Quad(shapes_, r, {0, 0}, {1, 1}, c); }
    // Four strips laid inside the rectangle, so the border does not widen it. The strips overlap
    // at the corners, which does not show with opaque colours.
    void Frame(const ScreenRect& r, float t, engine::Color32 c) {
        Fill({r.x, r.y, r.width, t}, c);
        Fill({r.x, r.y + r.height - t, r.width, t}, c);
        Fill({r.x, r.y, t, r.height}, c);
        Fill({r.x + r.width - t, r.y, t, r.height}, c);
    }
    // Sums the same per-byte advances that Text moves its pen by, so centring agrees with what is
    // drawn. Without a font the width is 0.
    float TextWidth(const std::string& s, float px) const {
        float w = 0;
        if (font_)
            for (unsigned char ch : s) w += font_->Advance(ch, px);
        return w;
    }
    // Text with its top-left at (x, y), `px` pixels high.
    void Text(const std::string& s, float x, float y, float px, engine::Color32 c) {
        if (!font_ || px < 1) return;
        // Glyphs are requested at a whole pixel size, while the baseline and the pen use the
        // unrounded height. A px of 15.4 fetches 15-pixel glyphs but advances for 15.4.
        const int size = static_cast<int>(std::lround(px));
        const float baseline = y + font_->Ascent(px);
        float pen = x;
        for (unsigned char ch : s) {
            const engine::Font::Glyph& g = font_->GlyphAt(ch, size);
            if (!g.empty) {
                // Glyph offsets are y up from the baseline; the painter's y goes down.
                const ScreenRect r{pen + g.offset.x, baseline - g.offset.y - g.size.y, g.size.x, g.size.y};
                Quad(text_, r, {g.uv.x, g.uv.y}, {g.uv.x + g.uv.width, g.uv.y + g.uv.height}, c);
            }
            // Empty glyphs, which emit no quad, still move the pen.
            pen += font_->Advance(ch, px);
        }
        text_.texture = font_->atlas().get();  // glyphs added may have replaced the atlas
    }
    void TextCentred(const std::string& s, const ScreenRect& r, float px, engine::Color32 c) {
        Text(s, r.x + (r.width - TextWidth(s, px)) * 0.5f, r.y + (r.height - px) * 0.5f, px, c);
    }
    // Moves the batches out, so a painter is finished once submitted. A batch without vertices is
    // left out.
    void Submit() {
        std::vector<engine::UiBatch> batches;
        if (!shapes_.vertices.empty()) batches.push_back(std::move(shapes_));
        if (!text_.vertices.empty()) batches.push_back(std::move(text_));
        engine::SubmitUiBatches(batches);
    }

private:
    // uvMin is the texture's top-left (row 0 at the top), as the rectangle's top-left.
    static void Quad(engine::UiBatch& b, const ScreenRect& r, engine::Vector2 uvMin, engine::Vector2 uvMax,
                     engine::Color32 c) {
        // Flips y against the screen height: on a screen 1080 high, a rectangle at y 100 and 50
        // high gets top 980 and bottom 930.
        const float h = static_cast<float>(engine::Screen::height());
        const float x0 = r.x, x1 = r.x + r.width, top = h - r.y, bottom = h - r.y - r.height;
        const engine::UiVertex tl{{x0, top}, {uvMin.x, uvMin.y}, c}, tr{{x1, top}, {uvMax.x, uvMin.y}, c},
            bl{{x0, bottom}, {uvMin.x, uvMax.y}, c}, br{{x1, bottom}, {uvMax.x, uvMax.y}, c};
        // Two triangles sharing the diagonal from bottom-left to top-right, written as six
        // vertices because the batch is filled without indices.
        b.vertices.insert(b.vertices.end(), {bl, tl, tr, tr, br, bl});
    }

    engine::UiBatch shapes_, text_;
    std::shared_ptr<engine::Font> font_;
};

constexpr engine::Color32 kBannerFill{28, 92, 160, 255};
constexpr engine::Color32 kBorder{250, 200, 40, 255};
constexpr engine::Color32 kWhite{255, 255, 255, 255};
constexpr engine::Color32 kBackdrop{18, 22, 30, 255};
constexpr engine::Color32 kCloseFill{60, 60, 70, 255};

void DrawBanner(Painter& p, const BannerView& banner, const ScreenRect& r) {
    p.Fill(r, kBannerFill);
    p.Frame(r, std::max(1.0f, r.height * 0.04f), kBorder);
    const AdSize size = banner.size();
    const std::string label = "Test Ad " + std::to_string(size.Width) + "x" + std::to_string(size.Height);
    // The width limit keeps the label from overrunning a narrow banner. At 320 by 50 pixels the
    // height decides, min(15, 26.7) = 15, and the unit id below is drawn at 9.
    const float px = std::min(r.height * 0.3f, r.width / 12);
    p.TextCentred(label, {r.x, r.y, r.width, r.height * 0.6f}, px, kWhite);
    p.TextCentred(banner.adUnitId(), {r.x, r.y + r.height * 0.5f, r.width, r.height * 0.45f}, px * 0.6f, kWhite);
}

void DrawFullScreen(Painter& p, const AdsStandIn& ads, const FullScreenAd& ad) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Everything here scales with the shorter side, so both orientations fit: at 1080 by 1920, u
    // is 54 and the title is about 86 pixels high.
    const float u = std::min(w, h) / 20;  // a text line
    p.Fill({0, 0, w, h}, kBackdrop);
    p.Frame({u * 0.5f, u * 0.5f, w - u, h - u}, std::max(2.0f, u * 0.1f), kBorder);
    p.TextCentred("Test Ad", {0, h * 0.25f, w, u * 2}, u * 1.6f, kBorder);
    p.TextCentred(AdFormatName(ad.format()), {0, h * 0.25f + u * 2.5f, w, u}, u, kWhite);
    p.TextCentred(ad.adUnitId(), {0, h * 0.25f + u * 4, w, u}, u * 0.6f, kWhite);
    if (auto countdown = ads.RewardCountdown()) {
        char text[64];
        // Rounded up, so 4.2 seconds left reads 5 and the text does not reach 0 while time
        // remains.
        std::snprintf(text, sizeof text, "Reward in %d s", static_cast<int>(std::ceil(*countdown)));
        p.TextCentred(text, {0, h * 0.25f + u * 6, w, u}, u, kWhite);
    }
    const ScreenRect close = ads.CloseButton();
    p.Fill(close, kCloseFill);
    p.Frame(close, std::max(1.0f, close.width * 0.06f), kWhite);
    p.TextCentred("X", close, close.height * 0.6f, kWhite);
}

}  // namespace

void DrawAds(const AdsStandIn& ads) {
    // Leaves before any font or batch is touched when the renderer draws nothing.
    if (!engine::RendererDraws()) return;
    const auto banners = ads.VisibleBanners();
    const auto showing = ads.showing();
    if (banners.empty() && !showing) return;
    // The full-screen ad covers the banners, their text included.
    Painter under(0), over(1);
    for (const auto& [banner, rect] : banners) DrawBanner(under, *banner, rect);
    if (showing) DrawFullScreen(over, ads, *showing);
    under.Submit();
    over.Submit();
}

}  // namespace sdk

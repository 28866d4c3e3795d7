#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const Font* Text::fontAsset() const {
    std::string key = font + (fontStyle == FontStyle::Bold ? "-Bold" : "");
    if (key != fontKey_ || !font_) {
        fontKey_ = key;
        font_ = Font::Get(key);
        if (!font_) font_ = Font::Default(fontStyle == FontStyle::Bold);
    }
    return font_.get();
}

TextSettings Text::Settings(float size, Vector2 extents) const {
    TextSettings s;
    s.font = fontAsset();
    s.fontSize = size;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncateVertical = verticalOverflow == VerticalWrapMode::Truncate;
    s.extents = extents;
    return s;
}

int Text::renderedFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    const Font* f = fontAsset();
    if (!f) return fontSize;
    Vector2 extents = rectTransform()->rect().size();
    auto codepoints = DecodeUtf8(text_);
    auto fits = [&](int size) {
        TextSettings s = Settings(static_cast<float>(size), extents);
        s.truncateVertical = false;
        TextLayoutResult r = LayoutText(codepoints, s);
        return r.height <= extents.y + 1e-3f && r.width <= extents.x + 1e-3f && !r.brokeWord;
    };
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    if (!fits(lo)) return lo;
    while (lo < hi) {  // the largest size that fits
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

TextLayoutResult Text::Layout() const {
    return LayoutText(DecodeUtf8(text_),
                      Settings(static_cast<float>(renderedFontSize()), rectTransform()->rect().size()));
}

float Text::preferredWidth() const {
    const Font* f = fontAsset();
    return f ? MeasureTextWidth(DecodeUtf8(text_), *f, static_cast<float>(fontSize)) : 0;
}

float Text::preferredHeight() const {
    if (!fontAsset()) return 0;
    TextSettings s = Settings(static_cast<float>(fontSize), rectTransform()->rect().size());
    s.truncateVertical = false;
    return LayoutText(DecodeUtf8(text_), s).height;
}

const UiTexture* Text::mainTexture() const {
    const Font* f = fontAsset();
    return f ? f->atlas().get() : nullptr;
}

void Text::PopulateMesh(UiMesh& mesh) {
    Font* f = const_cast<Font*>(fontAsset());
    if (!f) return;
    UiRect r = rectTransform()->rect();
    TextLayoutResult layout = Layout();
    Canvas* c = canvas();
    float scale = c ? c->rootCanvas()->scaleFactor() : 1.0f;
    float size = static_cast<float>(renderedFontSize());
    int pixelSize = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 256);
    float unitsPerPixel = size / static_cast<float>(pixelSize);
    Color32 col = VertexColor();
    for (const TextLine& line : layout.lines)
        for (const PlacedGlyph& g : line.glyphs) {
            if (g.cp == ' ') continue;
            const Font::Glyph& gl = f->GlyphAt(g.cp, pixelSize);
            if (gl.empty) continue;
            Vector2 pen{r.x + line.x + g.x, r.y + line.baseline};
            Vector2 lo = pen + gl.offset * unitsPerPixel;
            Vector2 hi = lo + gl.size * unitsPerPixel;
            mesh.Quad(lo, hi, {gl.uv.x, gl.uv.y + gl.uv.height}, {gl.uv.x + gl.uv.width, gl.uv.y}, col);
        }
}

}  // namespace engine

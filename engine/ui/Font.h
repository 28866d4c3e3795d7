#pragma once
// A TrueType font (through stb_truetype) with its glyph atlas. Metrics are given for a font
// size in UI units (the em size); glyphs are rasterised on demand into one shared atlas at the
// pixel size they are drawn at.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiTexture.h"

struct stbtt_fontinfo;

namespace engine {

class Font {
public:
    // "DejaVuSans" or "DejaVuSans-Bold" (files in the system's DejaVu folder), or a path to a
    // .ttf file. Null (and one error) when it cannot be read.
    static std::shared_ptr<Font> Get(std::string_view name);
    // The regular or bold face of the default family; never null unless the fonts are missing.
    static std::shared_ptr<Font> Default(bool bold = false);

    ~Font();
    const std::string& name() const { return name_; }

    // Horizontal advance of a code point, plus kerning before the next (UI units).
    float Advance(std::uint32_t cp, float size) const;
    float Kerning(std::uint32_t a, std::uint32_t b, float size) const;
    float Ascent(float size) const;   // above the baseline, positive
    float Descent(float size) const;  // below the baseline, negative
    float LineHeight(float size) const;
    bool HasGlyph(std::uint32_t cp) const;

    struct Glyph {
        UiRect uv;       // in the atlas, 0..1 (y down)
        Vector2 offset;  // (pixels) lower-left of the bitmap from the pen on the baseline, y up
        Vector2 size;    // (pixels)
        bool empty = true;
    };
    // The glyph at a pixel size, rasterised into the atlas when new.
    const Glyph& GlyphAt(std::uint32_t cp, int pixelSize);
    const std::shared_ptr<UiTexture>& atlas() const { return atlas_; }

private:
    Font() = default;
    bool Load(const std::string& path);
    bool Pack(int w, int h, int& x, int& y);
    void ResetAtlas();

    std::string name_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    float unitsPerEm_ = 1;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::shared_ptr<UiTexture> atlas_;
    std::map<std::uint64_t, Glyph> glyphs_;
    struct Metrics {
        int index = 0;    // glyph index in the font
        int advance = 0;  // (font units)
    };
    const Metrics& MetricsOf(std::uint32_t cp) const;
    mutable std::unordered_map<std::uint32_t, Metrics> metrics_;
    mutable std::unordered_map<std::uint64_t, int> kerning_;  // (font units) by code point pair
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);
// The same into `out` (its storage reused).
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& out);

}  // namespace engine

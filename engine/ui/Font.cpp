/*
 * Turns UTF-8 text into code points and serves scaled metrics and rasterised glyphs for fonts
 * shared by name. Get loads a face once; Load must succeed before any other method is used, since
 * they all read info_. Metrics and kerning are cached in font units and scaled by size /
 * unitsPerEm_ on return. GlyphAt draws missing glyphs through Pack into the atlas, and ResetAtlas
 * empties both the atlas and the glyph cache when space runs out.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
}  // namespace

std::vector<std::uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    DecodeUtf8(s, out);
    return out;
}

// The lead byte gives the length and top bits, and each continuation byte adds six more. E2 82 AC
// starts as 2, becomes 0x82, then 0x20AC.
void DecodeUtf8(std::string_view s, std::vector<std::uint32_t>& out) {
    out.clear();
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) {
            extra = 0;
            cp = c;
        } else if ((c >> 5) == 0x6) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last byte of the sequence must lie inside the text, or nothing past the lead byte is
        // read.
        bool ok = i + extra < s.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so a valid character right after a broken sequence is
            // kept. A text ending in E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Get(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> cache;
    std::lock_guard lock(mutex);
    // Failed loads are cached as null too, so a missing font logs its error once per name.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string n(name);
    std::string path = n.find('/') != std::string::npos ? n : std::string(kFontFolder) + n + ".ttf";
    std::shared_ptr<Font> f(new Font());
    f->name_ = n;
    if (!f->Load(path)) {
        Log::Error("[UI] cannot read font \"" + n + "\" (" + path + ")");
        f = nullptr;
    }
    cache.emplace(n, f);
    return f;
}

std::shared_ptr<Font> Font::Default(bool bold) {
    return Get(bold ? "DejaVuSans-Bold" : "DejaVuSans");
}

bool Font::Load(const std::string& path) {
    std::string error;
    // stb_truetype keeps a pointer into data_, so these bytes must stay in place while info_ is in
    // use.
    if (ReadRegularFile(path, data_, error) != FileRead::Read) return false;
    info_ = std::make_unique<stbtt_fontinfo>();
    int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (data_.empty() || offset < 0 || !stbtt_InitFont(info_.get(), data_.data(), offset))
        return false;
    // The scale for a one-pixel em is 1 / units per em, so 2048 units give 1/2048 and the inverse
    // restores 2048.
    unitsPerEm_ = 1.0f / stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f);
    stbtt_GetFontVMetrics(info_.get(), &ascent_, &descent_, &lineGap_);
    atlas_ = std::make_shared<UiTexture>("glyphs " + name_, kAtlasSize, kAtlasSize);
    ResetAtlas();
    return true;
}

const Font::Metrics& Font::MetricsOf(std::uint32_t cp) const {
    auto it = metrics_.find(cp);
    if (it != metrics_.end()) return it->second;
    Metrics m;
    m.index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp));
    int lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), m.index, &m.advance, &lsb);
    return metrics_.emplace(cp, m).first->second;
}

float Font::Advance(std::uint32_t cp, float size) const {
    return MetricsOf(cp).advance * size / unitsPerEm_;
}

float Font::Kerning(std::uint32_t a, std::uint32_t b, float size) const {
    if (!info_->kern && !info_->gpos) return 0;
    // The pair is ordered, so "AV" and "VA" have separate entries.
    std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
    auto it = kerning_.find(key);
    if (it == kerning_.end())
        it = kerning_
                 .emplace(key, stbtt_GetGlyphKernAdvance(info_.get(), MetricsOf(a).index,
                                                         MetricsOf(b).index))
                 .first;
    return it->second * size / unitsPerEm_;
}

float Font::Ascent(float size) const { return ascent_ * size / unitsPerEm_; }
float Font::Descent(float size) const { return descent_ * size / unitsPerEm_; }
float Font::LineHeight(float size) const {
    // descent_ is negative, so subtracting it adds the depth: 1600, -400 and no gap make 2000
    // units.
    return (ascent_ - descent_ + lineGap_) * size / unitsPerEm_;
}
bool Font::HasGlyph(std::uint32_t cp) const { return MetricsOf(cp).index != 0; }

void Font::ResetAtlas() {
    std::fill(atlas_->rgba.begin(), atlas_->rgba.end(), 0);
    // Texels are white with zero alpha; glyphs later write only alpha, their coverage.
    for (std::size_t i = 0; i < atlas_->rgba.size(); i += 4)
        atlas_->rgba[i] = atlas_->rgba[i + 1] = atlas_->rgba[i + 2] = 255;
    ++atlas_->version;
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
}

// Fills rows left to right, each as high as its tallest glyph. In an empty atlas a 10 by 12 glyph
// lands at (1, 1) and the next at x = 12, leaving one empty column between them.
bool Font::Pack(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfY_ += shelfH_ + 1;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) return false;
    x = shelfX_ + 1;
    y = shelfY_ + 1;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h + 1);
    return true;
}

// The returned reference lasts until a later call resets the atlas, which clears glyphs_.
const Font::Glyph& Font::GlyphAt(std::uint32_t cp, int pixelSize) {
    std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(info_.get(), static_cast<int>(cp), scale, scale, &x0, &y0, &x1,
                                &y1);
    Glyph g;
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        int ax, ay;
        if (!Pack(w, h, ax, ay)) {
            // The atlas is full: start again; texts drawn earlier this frame rebuild next frame.
            ResetAtlas();
            // A glyph too big even for an empty atlas is stored as empty, so it is not tried again
            // before the next reset.
            if (!Pack(w, h, ax, ay)) return glyphs_[key] = g;
        }
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
        stbtt_MakeCodepointBitmap(info_.get(), bitmap.data(), w, h, w, scale, scale,
                                  static_cast<int>(cp));
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) atlas_->pixel(ax + xx, ay + yy)[3] = bitmap[yy * w + xx];
        ++atlas_->version;
        float s = static_cast<float>(kAtlasSize);
        g.uv = {ax / s, ay / s, w / s, h / s};
        // The bitmap box has y down, so its bottom y1 is negated: y1 = 3 puts the lower edge 3
        // pixels below the baseline.
        g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        g.empty = false;
    }
    return glyphs_[key] = g;
}

}  // namespace engine

/*
 * Turns a string and its style fields into placed glyphs, sizes for layout and a mesh of one quad
 * per visible glyph. Measuring and drawing share a small cache of laid-out results, keyed by
 * everything that shaped them. The font is resolved first on each path, because that step also
 * refreshes the font key the caches compare. Apart from this, texts with layout callbacks sit in a
 * shared list, and a walk over it compares their fields with a snapshot to find changes made by
 * plain assignment.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The texts with layout-change callbacks. Entries of texts that lose their callbacks while
// the list is walked are cleared and dropped after the walk.
std::vector<Text*>& WatchedTexts() {
    static std::vector<Text*> texts;
    return texts;
}
// Depth of the walks in progress, since a callback may start another; the list is compacted only
// when the outermost one ends.
int walkingWatched = 0;

void Unwatch(Text* text) {
    auto& texts = WatchedTexts();
    auto it = std::find(texts.begin(), texts.end(), text);
    if (it == texts.end()) return;
    // Erasing during a walk would shift later entries down one index, and the walk would skip one
    // of them.
    if (walkingWatched > 0)
        *it = nullptr;
    else
        texts.erase(it);
}
}  // namespace

Text::~Text() {
    if (watched_) Unwatch(this);
}

void Text::SetText(std::string_view value) {
    if (text_ == value) return;
    text_.assign(value);
    // The snapshot is renewed here too, so the next walk does not report the same change again.
    if (watched_) SetLayoutDirty();
}

EventToken Text::RegisterDirtyLayoutCallback(std::function<void()> callback) {
    if (!watched_) {
        watched_ = true;
        WatchedTexts().push_back(this);
        // Starts from the current values, so the first walk reports only changes made after
        // registration.
        KeepLayoutInputs();
    }
    return layoutChanged_.Subscribe(std::move(callback));
}

void Text::UnregisterDirtyLayoutCallback(EventToken token) {
    layoutChanged_.Unsubscribe(token);
    if (watched_ && layoutChanged_.Empty()) {
        watched_ = false;
        Unwatch(this);
    }
}

void Text::SetLayoutDirty() {
    // Taken before the callbacks run: a field that a callback changes then still differs from the
    // snapshot and is reported by a later walk.
    KeepLayoutInputs();
    layoutChanged_.Invoke();
}

void Text::NotifyLayoutChanges() {
    auto& texts = WatchedTexts();
    ++walkingWatched;
    // By index: a callback may watch another text (appended, seen in this walk too).
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (Text* t = texts[i]; t && t->LayoutInputsChanged()) t->SetLayoutDirty();
    if (--walkingWatched == 0) std::erase(texts, nullptr);
}

// Must compare the same fields that KeepLayoutInputs stores; one compared but not stored could
// fire on every walk. The rectangle's size is not among them.
bool Text::LayoutInputsChanged() const {
    const LayoutInputs& n = notified_;
    return n.text != text_ || n.font != font || n.fontStyle != fontStyle ||
           n.fontSize != fontSize || n.alignment != static_cast<int>(alignment) ||
           n.minSize != resizeTextMinSize || n.maxSize != resizeTextMaxSize ||
           n.lineSpacing != lineSpacing || n.horizontal != horizontalOverflow ||
           n.vertical != verticalOverflow || n.bestFit != resizeTextForBestFit;
}

void Text::KeepLayoutInputs() {
    LayoutInputs& n = notified_;
    n.text = text_;
    n.font = font;
    n.fontStyle = fontStyle;
    n.fontSize = fontSize;
    n.alignment = static_cast<int>(alignment);
    n.minSize = resizeTextMinSize;
    n.maxSize = resizeTextMaxSize;
    n.lineSpacing = lineSpacing;
    n.horizontal = horizontalOverflow;
    n.vertical = verticalOverflow;
    n.bestFit = resizeTextForBestFit;
}

// Bold asks for the name with "-Bold" added, so "Sans" becomes "Sans-Bold". When that lookup
// fails, the default font is kept under the requested key, so the failed lookup is not repeated on
// each call.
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

// Call fontAsset() first, or the key may name the previous font. The result lives in a cache slot,
// so a reference to it must not be held across further calls, which may refill that slot.
const TextLayoutResult& Text::Cached(float size, Vector2 extents, bool wrap, bool truncate) const {
    const std::string& key = fontKey_;
    for (const CacheEntry& e : cache_)
        if (e.size == size && e.extents == extents && e.wrap == wrap && e.truncate == truncate &&
            e.lineSpacing == lineSpacing && e.alignment == static_cast<int>(alignment) &&
            e.font == key && e.text == text_)
            return e.result;
    TextSettings s = Settings(size, extents);
    s.wrap = wrap;
    s.truncateVertical = truncate;
    // The oldest of a few entries makes room, its storage reused.
    constexpr std::size_t kEntries = 4;
    CacheEntry* slot = nullptr;
    if (cache_.size() < kEntries) {
        slot = &cache_.emplace_back();
    } else {
        slot = &cache_[cacheNext_];
        // Slots are replaced in turn, and a hit does not renew an entry's age.
        cacheNext_ = (cacheNext_ + 1) % kEntries;
    }
    slot->text = text_;
    slot->font = key;
    slot->size = size;
    slot->lineSpacing = lineSpacing;
    slot->extents = extents;
    slot->alignment = static_cast<int>(alignment);
    slot->wrap = wrap;
    slot->truncate = truncate;
    DecodeUtf8(text_, codepoints_);
    LayoutText(codepoints_, s, slot->result);
    return slot->result;
}

int Text::renderedFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    const Font* f = fontAsset();
    if (!f) return fontSize;
    Vector2 extents = rectTransform()->rect().size();
    FitKey key{text_,
               fontKey_,
               extents,
               resizeTextMinSize,
               resizeTextMaxSize,
               static_cast<int>(horizontalOverflow),
               lineSpacing};
    // A negative fitSize_ means nothing is computed yet; real results are at least 1.
    if (fitSize_ >= 0 && key == fitKey_) return fitSize_;
    fitKey_ = key;
    fitSize_ = [&] {
        auto codepoints = DecodeUtf8(text_);
        auto fits = [&](int size) {
            TextSettings s = Settings(static_cast<float>(size), extents);
            // Height has to cover all the lines, or text cut to the rectangle could pass as
            // fitting.
            s.truncateVertical = false;
            TextLayoutResult r = LayoutText(codepoints, s);
            return r.height <= extents.y + 1e-3f && r.width <= extents.x + 1e-3f && !r.brokeWord;
        };
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        // Even the smallest size is too big: it is used anyway and the text overflows.
        if (!fits(lo)) return lo;
        while (lo < hi) {  // the largest size that fits
            // Rounds up so that lo = mid always advances; with 10 and 11, rounding down would give
            // 10 forever. From 10 to 40 with 30 the largest fit, it tries 25, 33, 29, 31, 30.
            int mid = (lo + hi + 1) / 2;
            if (fits(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    }();
    return fitSize_;
}

TextLayoutResult Text::Layout() const { return CurrentLayout(); }

const TextLayoutResult& Text::CurrentLayout() const {
    static const TextLayoutResult kNone;
    if (!fontAsset()) return kNone;
    int size = renderedFontSize();
    return Cached(static_cast<float>(size), rectTransform()->rect().size(),
                  horizontalOverflow == HorizontalWrapMode::Wrap,
                  verticalOverflow == VerticalWrapMode::Truncate);
}

float Text::preferredWidth() const {
    if (!fontAsset()) return 0;
    // Uses fontSize even with best fit, because the fitted size depends on the rectangle that this
    // value helps to set. Empty extents and no wrapping give the unwrapped width.
    return Cached(static_cast<float>(fontSize), {}, false, false).width;
}

float Text::preferredHeight() const {
    if (!fontAsset()) return 0;
    // Wraps at the current width, so the width must be set before this is asked. Truncation is
    // off, so the height is not limited to what the rectangle shows now.
    return Cached(static_cast<float>(fontSize), rectTransform()->rect().size(),
                  horizontalOverflow == HorizontalWrapMode::Wrap, false)
        .height;
}

const UiTexture* Text::mainTexture() const {
    const Font* f = fontAsset();
    return f ? f->atlas().get() : nullptr;
}

void Text::PopulateMesh(UiMesh& mesh) {
    Font* f = const_cast<Font*>(fontAsset());
    if (!f) return;
    UiRect r = rectTransform()->rect();
    const TextLayoutResult& layout = CurrentLayout();
    Canvas* c = canvas();
    float scale = c ? c->rootCanvas()->scaleFactor() : 1.0f;
    float size = static_cast<float>(renderedFontSize());
    // Glyphs are requested at their on-screen pixel size and scaled back to UI units. Size 20 at
    // scale 1.5 gives 30 pixels and 0.667 units per pixel, so a glyph 15 pixels wide covers 10
    // units. Above 256 pixels the glyph is enlarged instead, keeping its size in units.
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
            // The lower corner takes the larger v, since the atlas runs downwards while the mesh's
            // y runs up.
            mesh.Quad(lo, hi, {gl.uv.x, gl.uv.y + gl.uv.height}, {gl.uv.x + gl.uv.width, gl.uv.y},
                      col);
        }
}

}  // namespace engine

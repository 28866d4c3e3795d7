/*
 * Turns decoded text into positioned lines in two passes. The first walks the text word by word
 * and fills lines through Builder, which tracks the pen, the kerning pair and each line's visible
 * width. The second needs the finished line list: it totals the size, drops lines that do not fit
 * and only then sets baselines and offsets, since vertical alignment depends on how many lines are
 * left.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

namespace engine {

namespace {

// Lines are written in place into out.lines (reusing their glyph storage); `used` of them
// are the layout's so far, the one at `used` the line being filled.
struct Builder {
    const TextSettings& s;
    TextLayoutResult& out;
    std::size_t used = 0;
    TextLine* line = nullptr;
    // Zero stands for no previous letter, for which Kern gives 0, so a line's first glyph is never
    // kerned against the line above.
    std::uint32_t prev = 0;

    void StartLine() {
        if (used == out.lines.size()) out.lines.emplace_back();
        // Fetched again for every line, because growing the vector may move its elements.
        line = &out.lines[used];
        line->glyphs.clear();
        line->width = line->baseline = line->x = 0;
        prev = 0;
    }

    float Adv(std::uint32_t cp) const { return s.font->Advance(cp, s.fontSize); }
    float Kern(std::uint32_t a, std::uint32_t b) const {
        return a ? s.font->Kerning(a, b, s.fontSize) : 0;
    }

    float penX() const {
        if (line->glyphs.empty()) return 0;
        const PlacedGlyph& g = line->glyphs.back();
        return g.x + Adv(g.cp);
    }
    void Put(std::uint32_t cp) {
        float x = penX() + (line->glyphs.empty() ? 0 : Kern(prev, cp));
        line->glyphs.push_back({cp, x});
        prev = cp;
        // Spaces move the pen but not the width, so trailing ones do not shift centred or
        // right-aligned lines.
        if (cp != ' ') line->width = x + Adv(cp);
    }
    void EndLine() {
        ++used;
        StartLine();
    }
    // Width the word would reach if appended after the current line content.
    float WidthWith(const std::vector<std::uint32_t>& word, std::size_t from,
                    std::size_t to) const {
        float x = penX();
        std::uint32_t p = line->glyphs.empty() ? 0 : prev;
        float end = x;
        for (std::size_t i = from; i < to; ++i) {
            x += Kern(p, word[i]);
            end = x + Adv(word[i]);
            x = end;
            p = word[i];
        }
        return end;
    }
};

}  // namespace

TextLayoutResult LayoutText(const std::vector<std::uint32_t>& text, const TextSettings& s) {
    TextLayoutResult out;
    LayoutText(text, s, out);
    return out;
}

void LayoutText(const std::vector<std::uint32_t>& text, const TextSettings& s, TextLayoutResult& out) {
    out.width = out.height = 0;
    out.brokeWord = out.truncated = false;
    out.lineCount = 0;
    if (!s.font || text.empty()) {
        out.lines.clear();
        return;
    }
    Builder b{s, out};
    b.StartLine();
    const float limit = s.extents.x;
    std::size_t i = 0;
    while (i <= text.size()) {
        // The end of the text closes a line just as '\n' does, so "a\n" gives two lines, the
        // second empty.
        if (i == text.size() || text[i] == '\n') {
            b.EndLine();
            ++i;
            if (i > text.size()) break;
            continue;
        }
        if (text[i] == ' ' || text[i] == '\t') {
            b.Put(' ');
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n')
            ++end;
        // A word too wide for any line also moves to a fresh line first; the loop below then
        // splits it.
        if (s.wrap && !b.line->glyphs.empty() && b.WidthWith(text, i, end) > limit + 1e-3f) {
            // Spaces before the break stay on the old line and do not count.
            b.EndLine();
        }
        for (std::size_t k = i; k < end; ++k) {
            // The check for an empty line puts at least one letter on each line, even in a box of
            // zero width.
            if (s.wrap && !b.line->glyphs.empty() && b.WidthWith(text, k, k + 1) > limit + 1e-3f) {
                b.EndLine();
                out.brokeWord = true;
            }
            b.Put(text[k]);
        }
        i = end;
    }
    // The line started after the last one ended is not part of the layout.
    out.lines.resize(b.used);

    const float lineHeight = s.font->LineHeight(s.fontSize) * s.lineSpacing;
    const float ascent = s.font->Ascent(s.fontSize);
    out.lineCount = out.lines.size();
    out.height = lineHeight * static_cast<float>(out.lines.size());
    // Taken before truncation, so dropped lines still count towards the width.
    for (auto& l : out.lines) out.width = std::max(out.width, l.width);
    if (s.truncateVertical) {
        // With a line height of 16 and a box 40 high, 2 lines fit and a third is dropped.
        std::size_t fit =
            static_cast<std::size_t>((s.extents.y + 1e-3f) / std::max(lineHeight, 1e-6f));
        if (fit < out.lines.size()) {
            out.lines.resize(fit);
            out.truncated = true;
        }
    }
    float shown = lineHeight * static_cast<float>(out.lines.size());
    // For a box 100 high showing 40 of lines, the top is at 100 for upper, 70 for middle and 40
    // for lower alignment.
    float top = s.extents.y - (s.extents.y - shown) * AnchorFraction(s.alignment, 1);
    float hFrac = AnchorFraction(s.alignment, 0);
    for (std::size_t n = 0; n < out.lines.size(); ++n) {
        TextLine& l = out.lines[n];
        // Half of the extra spacing goes above the letters: a font line of 20 spaced to 30 sits 5
        // lower.
        l.baseline = top - lineHeight * static_cast<float>(n) - ascent -
                     (lineHeight - s.font->LineHeight(s.fontSize)) * 0.5f;
        // Negative when an unwrapped line is wider than the box: 120 centred in 100 starts at -10.
        l.x = (s.extents.x - l.width) * hFrac;
    }
}

float MeasureTextWidth(const std::vector<std::uint32_t>& text, const Font& font, float size) {
    TextSettings s;
    s.font = &font;
    s.fontSize = size;
    // Without wrapping the box has no effect on the width, so the extents can stay unset.
    s.wrap = false;
    s.truncateVertical = false;
    return LayoutText(text, s).width;
}

}  // namespace engine

#pragma once
// Lays text out in a box: paragraphs split at '\n', lines wrapped at spaces (a word longer
// than the line is broken between letters), lines that do not fit the height dropped when
// truncating, every line aligned by the anchor. Sizes in UI units, y up, origin at the box's
// lower-left corner.
#include <cstdint>
#include <vector>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Font;

struct TextSettings {
    const Font* font = nullptr;
    float fontSize = 14;
    float lineSpacing = 1;  // multiple of the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;              // false: lines run past the right edge
    bool truncateVertical = true;  // false: lines run past the bottom edge
    Vector2 extents;               // the box
};

struct PlacedGlyph {
    std::uint32_t cp;
    float x;  // pen position on the baseline, from the box's left edge
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;     // without trailing spaces
    float baseline = 0;  // from the box's bottom edge
    float x = 0;         // alignment offset of the line
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0;            // widest line
    float height = 0;           // all lines, before truncation
    bool brokeWord = false;     // a word had to be split between letters
    bool truncated = false;     // lines were dropped
    std::size_t lineCount = 0;  // lines before truncation
};

TextLayoutResult LayoutText(const std::vector<std::uint32_t>& text, const TextSettings& settings);
// The same in place of what `out` held, its lines' storage reused: a text relaid out as it
// changes (a clock, a speed) allocates nothing once its lines have grown.
void LayoutText(const std::vector<std::uint32_t>& text, const TextSettings& settings, TextLayoutResult& out);

// Width of the text on one line per paragraph (no wrapping).
float MeasureTextWidth(const std::vector<std::uint32_t>& text, const Font& font, float size);

}  // namespace engine

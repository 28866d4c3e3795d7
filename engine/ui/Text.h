#pragma once
// A label in a TrueType font: size, colour, alignment, wrapping, and best fit (the largest
// size between a minimum and a maximum at which all of the text fits its rectangle). Text is
// UTF-8. It reports its extent to layout: the preferred width is the unwrapped width, the
// preferred height that of the text wrapped to the current width.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
public:
    std::string font = "DejaVuSans";  // font name (the bold style picks its bold face)
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 14;  // (UI units) em size
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value) { text_ = std::string(value); }

    const Font* fontAsset() const;
    // The size the text is drawn at (fontSize, or the best fit).
    int renderedFontSize() const;
    // The current layout in the rectangle.
    TextLayoutResult Layout() const;

    void PopulateMesh(UiMesh& mesh) override;
    const UiTexture* mainTexture() const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

    template <typename F>
    static void Reflect(F& f) {
        Graphic::Reflect(f);
        f("text", &Text::text_);
        f("font", &Text::font);
        f("fontStyle", &Text::fontStyle);
        f("fontSize", &Text::fontSize);
        f("lineSpacing", &Text::lineSpacing);
        f("alignment", &Text::alignment);
        f("horizontalOverflow", &Text::horizontalOverflow);
        f("verticalOverflow", &Text::verticalOverflow);
        f("resizeTextForBestFit", &Text::resizeTextForBestFit);
        f("resizeTextMinSize", &Text::resizeTextMinSize);
        f("resizeTextMaxSize", &Text::resizeTextMaxSize);
    }

private:
    TextSettings Settings(float size, Vector2 extents) const;
    // Layouts are remembered while the text and the settings stay the same (layout asks for
    // the same sizes several times a frame).
    const TextLayoutResult& Cached(float size, Vector2 extents, bool wrap, bool truncate) const;
    struct CacheEntry {
        std::string text, font;
        float size, lineSpacing;
        Vector2 extents;
        int alignment;
        bool wrap, truncate;
        TextLayoutResult result;
    };
    mutable std::vector<CacheEntry> cache_;
    mutable std::size_t cacheNext_ = 0;
    struct FitKey {
        std::string text, font;
        Vector2 extents;
        int min, max, wrap;
        float lineSpacing;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey fitKey_{};
    mutable int fitSize_ = -1;
    std::string text_;
    mutable std::string fontKey_;
    mutable std::shared_ptr<Font> font_;
};

}  // namespace engine

KS_ENUM_NAMES(engine::FontStyle, "Normal", "Bold");
KS_ENUM_NAMES(engine::HorizontalWrapMode, "Wrap", "Overflow");
KS_ENUM_NAMES(engine::VerticalWrapMode, "Truncate", "Overflow");

#pragma once
// A label in a TrueType font: size, colour, alignment, wrapping, and best fit (the largest
// size between a minimum and a maximum at which all of the text fits its rectangle). Text is
// UTF-8. It reports its extent to layout: the preferred width is the unwrapped width, the
// preferred height that of the text wrapped to the current width.
//
// Code that sizes something around a text (a panel fitted to it) registers a layout-change
// callback: it is called when what the text's layout depends on changes (the text, the font
// and style, the size, spacing, alignment, wrapping and best fit). SetText calls it at once;
// a setting written to its field directly is noticed at the frame's layout step, before the
// canvases are laid out and drawn (or at once by SetLayoutDirty).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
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

    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);

    // Layout-change callbacks, called on the main thread; a callback may register and
    // unregister callbacks (its own too). Unknown tokens are ignored.
    EventToken RegisterDirtyLayoutCallback(std::function<void()> callback);
    void UnregisterDirtyLayoutCallback(EventToken token);
    // Calls the layout-change callbacks now.
    void SetLayoutDirty();
    // Calls the callbacks of every text whose layout settings changed since it last called
    // them (the UI does this before each frame's layout).
    static void NotifyLayoutChanges();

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
    // What the layout read when the callbacks were last called.
    struct LayoutInputs {
        std::string text, font;
        FontStyle fontStyle = FontStyle::Normal;
        int fontSize = 0, alignment = 0, minSize = 0, maxSize = 0;
        float lineSpacing = 0;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        bool bestFit = false;
    };
    bool LayoutInputsChanged() const;
    void KeepLayoutInputs();
    Event<> layoutChanged_;
    LayoutInputs notified_;
    bool watched_ = false;  // has callbacks: in the list NotifyLayoutChanges walks

    TextSettings Settings(float size, Vector2 extents) const;
    // Layout() without the copy (valid until the next layout is asked for).
    const TextLayoutResult& CurrentLayout() const;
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
    mutable std::vector<std::uint32_t> codepoints_;  // the text decoded, kept for its storage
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

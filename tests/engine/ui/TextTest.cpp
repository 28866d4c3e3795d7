/*
 * Checks text layout against figures measured from the default font, so no pixel width is written
 * down by hand. MakeText puts a label of a chosen box size on a canvas, Layout gives back its
 * lines, and LineText and Width turn lines and strings into values to compare. Because a result is
 * a copy of one moment, a test that changes the text, the box or a setting calls Layout again
 * before it looks. The last tests go past the lines, to the size a fitter takes from the text and
 * to the glyph mesh.
 */
#include "UiTestFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class TextTest : public UiTest {
protected:
    // Makes a new canvas on every call, so two labels made in one test would not share a parent.
    // The box size is what wrapping, truncation and best fit work against.
    Text* MakeText(const std::string& s, Vector2 size, int fontSize = 20) {
        Canvas* canvas = MakeCanvas();
        RectTransform* r = MakeBox("Label", canvas, {0, 0}, size);
        auto* t = r->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->fontSize = fontSize;
        return t;
    }
    // Narrows each code point to one char, so it suits only ASCII lines. Trailing spaces are cut,
    // which lets a wrapped line compare equal whether or not the layout keeps the space it broke
    // at.
    static std::string LineText(const TextLine& l) {
        std::string s;
        for (auto& g : l.glyphs) s += static_cast<char>(g.cp);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    // Measures without any box, so the result is the width of the unwrapped string, kerning
    // included. The size and weight must match the label's for a comparison to hold.
    static float Width(const std::string& s, float size, bool bold = false) {
        return MeasureTextWidth(DecodeUtf8(s), *Font::Default(bold), size);
    }
};

TEST_F(TextTest, FontMetricsComeFromTheTrueTypeFile) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasGlyph(0xE9));
    EXPECT_GT(font->Advance('W', 20), font->Advance('i', 20));
    // Advances scale in proportion to the size, so doubling 20 to 40 doubles the advance, apart
    // from float rounding.
    EXPECT_NEAR(font->Advance('W', 40), 2 * font->Advance('W', 20), 1e-4f);
    EXPECT_GT(font->LineHeight(20), 20);
    EXPECT_LT(font->LineHeight(20), 30);
    // "AV" kerns closer than the sum of its advances.
    EXPECT_LT(Width("AV", 20), font->Advance('A', 20) + font->Advance('V', 20));
    auto bold = Font::Default(true);
    ASSERT_NE(bold, nullptr);
    EXPECT_GT(Width("Kickstand", 20, true), Width("Kickstand", 20));
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWords) {
    const float w = Width("aa aa", 20);
    // Half a unit wider than two words and their space: "aa aa" fits and the third word must wrap.
    Text* t = MakeText("aa aa aa", {w + 0.5f, 200});
    TextLayoutResult r = t->Layout();
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(LineText(r.lines[0]), "aa aa");
    EXPECT_EQ(LineText(r.lines[1]), "aa");
    // The space at the break does not count towards the line's width, otherwise this would exceed
    // w.
    EXPECT_NEAR(r.lines[0].width, w, 1e-3f);

    // Half a unit too narrow for two words, so each of the three gets its own line.
    t->rectTransform()->SetSizeDelta({w - 0.5f, 200});
    EXPECT_EQ(t->Layout().lines.size(), 3u);

    t->SetText("abcdefghij");
    // There is no space to wrap at, so the word is cut after the last letter that fits: "abcde",
    // then "fghij". The 0.1 keeps rounding from pushing the "e" out.
    t->rectTransform()->SetSizeDelta({Width("abcde", 20) + 0.1f, 200});
    r = t->Layout();
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(LineText(r.lines[0]), "abcde");
    EXPECT_TRUE(r.brokeWord);

    // Two newlines in a row keep an empty line between "a" and "b", which makes three.
    t->SetText("a\n\nb");
    EXPECT_EQ(t->Layout().lines.size(), 3u);

    // Without wrapping a line runs past the edge.
    t->SetText("aa aa aa");
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    r = t->Layout();
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NEAR(r.width, Width("aa aa aa", 20), 1e-3f);
}

TEST_F(TextTest, LinesThatDoNotFitAreDroppedUnlessOverflowing) {
    auto font = Font::Default();
    float lh = font->LineHeight(20);
    // Room for two lines and one unit over, so the third line is dropped whole and the result is
    // marked truncated.
    Text* t = MakeText("one\ntwo\nthree", {300, lh * 2 + 1});
    TextLayoutResult r = t->Layout();
    EXPECT_EQ(r.lines.size(), 2u);
    EXPECT_TRUE(r.truncated);
    t->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t->Layout().lines.size(), 3u);
}

// A label relaid out as it changes reuses its layout's storage: nothing of the earlier
// text (more lines, longer lines, a truncation, a broken word) may remain.
TEST_F(TextTest, ALayoutInPlaceEqualsAFreshOne) {
    // Held in a local for the whole test, because the settings take only the raw pointer.
    auto font = Font::Default();
    TextSettings s;
    s.font = font.get();
    s.fontSize = 20;
    // Four letters wide and two lines high. The first text starts with eight w's, which forces a
    // broken word, and needs more than two lines, which forces a truncation, so both flags start
    // out set.
    s.extents = {Width("wwww", 20) + 1, font->LineHeight(20) * 2 + 1};
    s.alignment = TextAnchor::MiddleCenter;
    TextLayoutResult reused = LayoutText(DecodeUtf8("wwwwwwww and more\nlines\nthan fit"), s);
    ASSERT_TRUE(reused.truncated);
    ASSERT_TRUE(reused.brokeWord);
    for (const char* next : {"00 : 07", "", "a b\nc"}) {
        // The same result goes through every round, so each text is laid out over what the one
        // before it left, including the empty text between two filled ones.
        LayoutText(DecodeUtf8(next), s, reused);
        TextLayoutResult fresh = LayoutText(DecodeUtf8(next), s);
        SCOPED_TRACE(next);
        ASSERT_EQ(reused.lines.size(), fresh.lines.size());
        for (std::size_t i = 0; i < fresh.lines.size(); ++i) {
            EXPECT_EQ(LineText(reused.lines[i]), LineText(fresh.lines[i]));
            // LineText trims trailing spaces, so the glyph count is compared as well to catch
            // leftovers the strings would hide.
            EXPECT_EQ(reused.lines[i].glyphs.size(), fresh.lines[i].glyphs.size());
            EXPECT_FLOAT_EQ(reused.lines[i].width, fresh.lines[i].width);
            EXPECT_FLOAT_EQ(reused.lines[i].x, fresh.lines[i].x);
            EXPECT_FLOAT_EQ(reused.lines[i].baseline, fresh.lines[i].baseline);
        }
        EXPECT_FLOAT_EQ(reused.width, fresh.width);
        EXPECT_FLOAT_EQ(reused.height, fresh.height);
        EXPECT_EQ(reused.truncated, fresh.truncated);
        EXPECT_EQ(reused.brokeWord, fresh.brokeWord);
        EXPECT_EQ(reused.lineCount, fresh.lineCount);
    }
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
    Text* t = MakeText("Go", {200, 100});
    float w = Width("Go", 20), lh = Font::Default()->LineHeight(20);
    // Heights run upwards from the bottom of the 100 high box: a line at the top has its top edge
    // at 100, a centred one at 50 plus half its height, and one at the bottom at exactly its own
    // height. The baseline then lies one ascent below that edge.
    struct Case {
        TextAnchor anchor;
        float x;
        float lineTop;  // from the box's bottom
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 100},
        {TextAnchor::MiddleCenter, (200 - w) / 2, 50 + lh / 2},
        {TextAnchor::LowerRight, 200 - w, lh},
    };
    float ascent = Font::Default()->Ascent(20);
    for (const Case& c : cases) {
        t->alignment = c.anchor;
        TextLayoutResult r = t->Layout();
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NEAR(r.lines[0].x, c.x, 1e-3f);
        EXPECT_NEAR(r.lines[0].baseline, c.lineTop - ascent, 1e-3f);
    }
}

TEST_F(TextTest, BestFitChoosesTheLargestSizeThatFits) {
    Text* t = MakeText("Hello", {200, 30});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 60;
    auto font = Font::Default();
    // Finds the answer by trying every size from 10 to 60 and keeping the last that fits both
    // ways. Starting at 10 matches the fallback to the minimum.
    int expected = 10;
    for (int s = 10; s <= 60; ++s)
        if (font->LineHeight(static_cast<float>(s)) <= 30 &&
            Width("Hello", static_cast<float>(s)) <= 200)
            expected = s;
    EXPECT_EQ(t->renderedFontSize(), expected);
    EXPECT_GT(expected, 15);

    // A long line in a wide box is limited by its width instead.
    t->SetText("A much longer caption");
    t->rectTransform()->SetSizeDelta({150, 200});
    int size = t->renderedFontSize();
    TextLayoutResult r = t->Layout();
    EXPECT_LE(r.width, 150.01f);
    EXPECT_FALSE(r.brokeWord);
    EXPECT_LE(r.height, 200.01f);
    // One size up no longer fits.
    t->resizeTextMinSize = t->resizeTextMaxSize = size + 1;
    EXPECT_TRUE(t->Layout().height > 200 || t->Layout().width > 150 || t->Layout().brokeWord);

    // Nothing fits: the minimum is used.
    t->resizeTextMinSize = 30;
    t->resizeTextMaxSize = 40;
    t->rectTransform()->SetSizeDelta({20, 5});
    EXPECT_EQ(t->renderedFontSize(), 30);
}

TEST_F(TextTest, PreferredSizeDrivesAContentSizeFitter) {
    // The box starts far too small for the text, so the checks below pass only if the fitter
    // really resized it.
    Text* t = MakeText("Total coins", {10, 10});
    auto* fitter = t->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(t->rectTransform());
    EXPECT_NEAR(t->rectTransform()->rect().width, Width("Total coins", 20), 1e-3f);
    EXPECT_NEAR(t->rectTransform()->rect().height, Font::Default()->LineHeight(20), 1e-3f);
    // The fitted width must be enough for the text it was computed from; a rounding loss would
    // wrap it onto a second line.
    EXPECT_EQ(t->Layout().lines.size(), 1u);
}

TEST_F(TextTest, Utf8DecodingAndGlyphQuads) {
    // One character each of one, two, three and four bytes. For example, C3 A9 gives 3 * 64 + 0x29
    // = 0xE9.
    auto cps = DecodeUtf8("n\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(cps, (std::vector<std::uint32_t>{0x6E, 0xE9, 0x20AC, 0x1F600}));
    // A sequence cut off by the end of the string becomes one replacement character.
    EXPECT_EQ(DecodeUtf8("a\xC3"), (std::vector<std::uint32_t>{'a', 0xFFFD}));
    // 0x28 cannot continue the sequence E2 opens, so E2 is replaced and 0x28 is read again as a
    // character of its own. The stray continuation byte A1 is replaced too.
    EXPECT_EQ(DecodeUtf8("\xE2\x28\xA1"), (std::vector<std::uint32_t>{0xFFFD, 0x28, 0xFFFD}));

    Text* t = MakeText("Caf\xC3\xA9 ok", {300, 100});
    UiMesh mesh;
    t->PopulateMesh(mesh);
    EXPECT_EQ(mesh.indices.size(), 6u * 6u);  // six visible glyphs, no quad for the space
    // Every glyph lies inside the box's local rectangle at this size.
    UiRect r = t->rectTransform()->rect();
    for (auto& v : mesh.vertices) {
        EXPECT_GE(v.position.x, r.x - 1);
        EXPECT_LE(v.position.x, r.xMax() + 1);
        EXPECT_LE(v.position.y, r.yMax() + 1);
    }
    EXPECT_NE(t->mainTexture(), nullptr);
}

}  // namespace
}  // namespace uitest

// Screen fitting: the orientation, ratio record, table entry, scaler matching and size class
// of the screens players have, custom and broken tables, and nothing done while the canvas
// rectangle stays as it is.
#include <cmath>

#include "engine/ui/Slider.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/ScreenUtils.h"

namespace uifw {
namespace {

using Base::DeviceScreenRatioScale;
using Base::ScreenOrientation;
using Base::ScreenUtils;

class ScreenUtilsTest : public UiFrameworkTest {
protected:
    // A canvas with screen fitting (and the given table: none for the default one), set up
    // before it wakes as a scene's would be.
    ScreenUtils* MakeFitted(std::vector<DeviceScreenRatioScale> table = {}) {
        Canvas* canvas = MakeCanvas();
        canvas->gameObject()->SetActive(false);
        auto* fit = canvas->gameObject()->AddComponent<ScreenUtils>();
        fit->deviceScreenRatioScales = std::move(table);
        const std::pair<const char*, UiEvent<float>*> classes[] = {{"is129", &fit->is129},
                                                                   {"is159", &fit->is159},
                                                                   {"is189", &fit->is189},
                                                                   {"is219", &fit->is219}};
        for (auto [name, event] : classes)
            event->AddListener(
                [this, name](float v) { sizeClasses.push_back(name + (" " + Str(v))); });
        fit->onSizeChanged.AddListener([this](Vector2 s) { sizes.push_back(s); });
        canvas->gameObject()->SetActive(true);
        scaler = canvas->GetComponent<CanvasScaler>();
        return fit;
    }
    // The screen takes a size; the canvas follows at the frame's end and the fitting after it.
    void Resize(int w, int h) {
        Screen::SetSize(w, h);
        Frame(3);
    }
    static std::string Str(float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return b;
    }
    static DeviceScreenRatioScale Entry(const char* name, int x, int y, float scale) {
        return {name, {x, y}, scale};
    }

    CanvasScaler* scaler = nullptr;
    std::vector<std::string> sizeClasses;
    std::vector<Vector2> sizes;
};

TEST_F(ScreenUtilsTest, ScreensPickTheirEntryMatchingAndSizeClass) {
    const struct {
        int w, h;
        ScreenOrientation orientation;
        Vector2 ratio;
        float match;
        const char* sizeClass;
        const char* line;
    } cases[] = {
        // Upright phone: the last entry below 2.17 is 18:9.
        {1080,
         2340,
         ScreenOrientation::Portrait,
         {13, 6},
         0.6f,
         "is219 0.9",
         "Screen Portrait scaleRatio 2 screenRatio 2.1666667"},
        // A 4:3 tablet ties with 12:9, the first entry not below it.
        {2048,
         1536,
         ScreenOrientation::Landscape,
         {4, 3},
         0,
         "is129 1.12",
         "Screen Landscape scaleRatio 1.3333334 screenRatio 1.3333334"},
        // The same tablet upright: no entry lies below its ratio, so the last one.
        {1536,
         2048,
         ScreenOrientation::Portrait,
         {4, 3},
         0.8f,
         "is129 1.12",
         "Screen Portrait scaleRatio 2.3333333 screenRatio 1.3333334"},
        {1280,
         768,
         ScreenOrientation::Landscape,
         {5, 3},
         0.4f,
         "is159 1",
         "Screen Landscape scaleRatio 1.6666666 screenRatio 1.6666666"},
        {1790,
         1000,
         ScreenOrientation::Landscape,
         {179, 100},
         0.6f,
         "is159 1",
         "Screen Landscape scaleRatio 2 screenRatio 1.79"},
        {1800,
         1000,
         ScreenOrientation::Landscape,
         {9, 5},
         0.6f,
         "is189 0.95",
         "Screen Landscape scaleRatio 2 screenRatio 1.8"},
        {1280,
         720,
         ScreenOrientation::Landscape,
         {16, 9},
         0.6f,
         "is159 1",
         "Screen Landscape scaleRatio 2 screenRatio 1.7777778"},
        // Wider than every entry: the last one.
        {2560,
         1080,
         ScreenOrientation::Landscape,
         {64, 27},
         0.8f,
         "is219 0.9",
         "Screen Landscape scaleRatio 2.3333333 screenRatio 2.3703704"},
        // Square counts as upright, but is no taller than wide: the first entry not below 1.
        {720,
         720,
         ScreenOrientation::Portrait,
         {1, 1},
         0,
         "is129 1.12",
         "Screen Portrait scaleRatio 1.3333334 screenRatio 1"},
    };
    Screen::SetSize(1000, 1000);  // a start unlike every case
    ScreenUtils* fit = MakeFitted();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        LogCapture log;
        sizeClasses.clear();
        sizes.clear();
        Resize(c.w, c.h);
        EXPECT_EQ(ScreenUtils::currentOrientation, c.orientation);
        EXPECT_EQ(ScreenUtils::uiScreenRect.ratio, c.ratio);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.line));
        // The matching rescales the canvas, so it is seen again: the same choice both times.
        ASSERT_FALSE(sizeClasses.empty());
        for (const std::string& s : sizeClasses) EXPECT_EQ(s, c.sizeClass);
        for (const LogLine& l : log.Lines()) EXPECT_EQ(l.text, c.line);
        const Vector2 canvasSize = fit->uiRectTransform->rect().size();
        EXPECT_EQ(ScreenUtils::uiScreenRect.size, canvasSize);
        EXPECT_EQ(sizes.back(), canvasSize);
        EXPECT_NEAR(fit->screenRatio, std::max(c.w, c.h) / static_cast<float>(std::min(c.w, c.h)),
                    1e-6f);
    }
}

TEST_F(ScreenUtilsTest, NothingIsDoneWhileTheRectangleStaysTheSame) {
    MakeFitted();
    Resize(1280, 768);
    LogCapture log;
    sizeClasses.clear();
    sizes.clear();
    Frame(30);
    EXPECT_TRUE(sizeClasses.empty());
    EXPECT_TRUE(sizes.empty());
    EXPECT_EQ(log.Lines().size(), 0u);
    Resize(1280, 769);  // one pixel is a change
    EXPECT_FALSE(sizes.empty());
}

TEST_F(ScreenUtilsTest, CustomTablesAndEntriesWithoutSides) {
    const struct {
        const char* what;
        std::vector<DeviceScreenRatioScale> table;
        float match;
        const char* error;
        int errors;
    } cases[] = {
        {"its own entries", {Entry("4:3", 4, 3, 0.1f), Entry("2:1", 2, 1, 0.9f)}, 0.9f, nullptr, 0},
        // 16:9 is exactly the screen's ratio: a tie picks it.
        {"a bad entry left out",
         {Entry("bad", 0, 9, 0.2f), Entry("16:9", 16, 9, 0.3f)},
         0.3f,
         "ratio entry 0 'bad' (0:9) has a side of 0 or less",
         1},
        // The entry, then that none is left.
        {"nothing usable: the default table",
         {Entry("neg", 16, -9, 0.2f)},
         0.6f,
         "no usable ratio entry, the default table is used",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(1000, 1000);
        LogCapture log;
        ScreenUtils* fit = MakeFitted(c.table);
        Resize(1280, 720);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        }
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);  // once, not at every look
        DestroyImmediate(fit->gameObject());
    }
}

TEST_F(ScreenUtilsTest, ATableChangedInCodeIsUsedAtTheNextChange) {
    ScreenUtils* fit = MakeFitted();
    Resize(1280, 720);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.6f);
    fit->deviceScreenRatioScales = {Entry("18:9", 18, 9, 0.25f)};
    Resize(1280, 700);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.25f);
}

TEST_F(ScreenUtilsTest, WithoutAScalerItStillClassifiesTheScreen) {
    LogCapture log;
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    auto* fit = go->AddComponent<ScreenUtils>();
    fit->is219.AddListener([this](float v) { sizeClasses.push_back("is219 " + Str(v)); });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no canvas scaler"));
    Resize(1080, 2340);
    EXPECT_EQ(sizeClasses, (std::vector<std::string>{"is219 0.9"}));
}

// A scene element rescales itself by the size class's value (here a slider stands for it).
TEST_F(ScreenUtilsTest, SizeClassesHandTheirValueToSceneCallLists) {
    BuildScene(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler"},
            {"type": "ScreenUtils", "is189": [{"target": "Canvas/Scale", "method": "Slider.SetValue"}]}],
         "children": [{"name": "Scale", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]},
        {"name": "Other"}]})");
    Resize(1800, 1000);
    EXPECT_FLOAT_EQ(GameObject::Find("Canvas/Scale")->GetComponent<Slider>()->value(), 0.95f);
}

}  // namespace
}  // namespace uifw

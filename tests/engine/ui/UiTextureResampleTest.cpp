// UI textures resized in place: headless on the CPU, offscreen on the GPU (within 2 of the
// CPU), fitted inside maxima, bad input refused with the texture untouched, and a resized
// texture drawn at its new size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/BilinearResample.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTextureResample.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace ui_texture_resample_test {

using namespace engine;

// Red rises from left to right, green from row 0 to the last row, and blue alternates in 4 x 4
// blocks, so swapped axes or a shifted picture change the bytes. At width 30, x = 15 gives 15 *
// 255 / 29 = 131. The maximum with 1 avoids a division by zero for a side of one pixel, as in the
// 1 x 1000 case below.
std::shared_ptr<UiTexture> Pattern(const std::string& name, int w, int h) {
    auto t = std::make_shared<UiTexture>(name, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = t->pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1));
            p[2] = (x / 4 + y / 4) % 2 ? 255 : 0;
            p[3] = 255;
        }
    return t;
}

using UiTextureResampleHeadless = uitest::UiTest;

TEST_F(UiTextureResampleHeadless, ResamplesOnTheCpuKeepingNameAndId) {
    auto t = Pattern("picture", 30, 12);
    // Copied because the resize overwrites the texture's own pixels, and the expected result is
    // computed from the originals.
    const auto before = t->rgba;
    const auto id = t->id, version = t->version;
    std::vector<std::uint8_t> want;
    // Narrower and taller at once, so one call covers both shrinking and enlarging.
    ASSERT_TRUE(ResampleBilinear(before, 30, 12, 11, 17, want));

    ResampleOutcome r = ResampleTexture(*t, 11, 17);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.on, ResampledOn::Cpu);
    EXPECT_EQ(t->width, 11);
    EXPECT_EQ(t->height, 17);
    EXPECT_EQ(t->rgba, want);
    EXPECT_EQ(t->id, id);
    EXPECT_EQ(t->name, "picture");
    // The id stays while the version grows, which is how a change of pixels shows on a texture
    // that is still the same one.
    EXPECT_GT(t->version, version);

    // The size it has already: nothing to do, nothing to upload again.
    const auto v2 = t->version;
    r = ResampleTexture(*t, 11, 17);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.on, ResampledOn::Nothing);
    EXPECT_EQ(t->version, v2);
}

TEST_F(UiTextureResampleHeadless, BadInputIsLoggedWithTheTextureNameAndChangesNothing) {
    // One row serves both entry points: a row with either new side set goes to ResampleTexture,
    // and one with both at zero goes to FitTextureInside with its maximum.
    struct Case {
        const char* what;
        int w, h;        // the texture's size (its pixels are made to match unless bytes >= 0)
        int bytes;       // -1: matching
        int newW, newH;
        Vector2 max;     // used when newW is 0 and newH is 0 (a fit)
    };
    // The zero width row keeps a height of 4, since two zeros would select the fit instead. The
    // 100 byte row contradicts its 8 x 8 size, which needs 8 * 8 * 4 = 256 bytes. The infinite and
    // zero maxima each come with a valid second side, so one bad side is enough to be refused.
    const Case cases[] = {
        {"zero new width", 8, 8, -1, 0, 4, {}},
        {"negative new height", 8, 8, -1, 4, -3, {}},
        {"new side too large", 8, 8, -1, kMaxResampleSide + 1, 4, {}},
        {"pixels of another size", 8, 8, 100, 4, 4, {}},
        {"texture with a zero side", 0, 8, -1, 4, 4, {}},
        {"fit: NaN maximum", 8, 8, -1, 0, 0, {std::nanf(""), 4}},
        {"fit: infinite maximum", 8, 8, -1, 0, 0, {4, INFINITY}},
        {"fit: zero maximum", 8, 8, -1, 0, 0, {0, 4}},
        {"fit: texture with a zero side", 8, 0, -1, 0, 0, {4, 4}},
    };
    for (const Case& c : cases) {
        auto t = std::make_shared<UiTexture>("bad one", c.w, c.h);
        if (c.bytes >= 0) t->rgba.assign(static_cast<std::size_t>(c.bytes), 9);
        // Taken after the pixels may have been replaced, so the comparison below is with what the
        // call was really given.
        const auto pixels = t->rgba;
        const auto version = t->version;
        // Made anew for each case, so the count of exactly one error belongs to this call alone.
        LogCapture log;
        ResampleOutcome r = c.newW || c.newH ? ResampleTexture(*t, c.newW, c.newH) : FitTextureInside(*t, c.max);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.on, ResampledOn::Nothing) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"bad one\"")) << c.what;
        EXPECT_EQ(t->width, c.w) << c.what;
        EXPECT_EQ(t->height, c.h) << c.what;
        EXPECT_EQ(t->rgba, pixels) << c.what;
        EXPECT_EQ(t->version, version) << c.what;
    }
}

// The smaller of the two side ratios scales both sides, which keeps the proportions.
TEST_F(UiTextureResampleHeadless, FittingShrinksOnlyWhatIsOverTheMaxima) {
    struct Case {
        int w, h;
        Vector2 max;
        int wantW, wantH;
        ResampledOn on;
    };
    // 1200 x 628 shrinks by 200 / 1200, and 628 / 6 = 104.67 is cut down to 104. 1 x 1000 shrinks
    // to a fifth, where the width would vanish but stays at one pixel. A picture below the maxima
    // is not enlarged, and one exactly at them counts as fitting.
    const Case cases[] = {
        {1200, 628, {200, 200}, 200, 104, ResampledOn::Cpu},
        {512, 512, {50, 50}, 50, 50, ResampledOn::Cpu},
        {1, 1000, {200, 200}, 1, 200, ResampledOn::Cpu},
        {40, 30, {50, 50}, 40, 30, ResampledOn::Nothing},
        {50, 50, {50, 50}, 50, 50, ResampledOn::Nothing},
    };
    for (const Case& c : cases) {
        auto t = Pattern("fit", c.w, c.h);
        ResampleOutcome r = FitTextureInside(*t, c.max);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.on, c.on) << c.w << "x" << c.h;
        EXPECT_EQ(t->width, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(t->height, c.wantH) << c.w << "x" << c.h;
        EXPECT_EQ(t->rgba.size(), static_cast<std::size_t>(c.wantW) * c.wantH * 4);
    }
}

// Drawn offscreen. A missing OpenGL context fails every test here.
struct UiTextureResampleOffscreen : ::testing::Test {
    Engine engine;
    // Null until SetUp has added the system.
    RenderSystem* render = nullptr;

    void SetUp() override {
        RegisterUiComponents();
        render = engine.AddSystem(CreateRenderSystem(RenderMode::Offscreen, 160, 90));
        // A fatal failure here keeps the test body from running, so the tests may use the renderer
        // without checking it again.
        ASSERT_TRUE(render->ok()) << "no OpenGL context offscreen: " << render->error();
    }
    // The screen size is shared by the whole process, so the small 160 x 90 would otherwise carry
    // over into tests that run later.
    void TearDown() override { Screen::SetSize(1280, 720); }
};

TEST_F(UiTextureResampleOffscreen, ResamplesOnTheGpuWithinTwoOfTheCpu) {
    auto t = Pattern("picture", 64, 40);
    std::vector<std::uint8_t> cpu;
    // Computed before the resize, which replaces the source pixels in place.
    ASSERT_TRUE(ResampleBilinear(t->rgba, 64, 40, 21, 50, cpu));
    ResampleOutcome r = ResampleTexture(*t, 21, 50);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.on, ResampledOn::Gpu);
    ASSERT_EQ(t->rgba.size(), cpu.size());
    // The bytes are promoted to int before the subtraction, so a negative difference keeps its
    // sign until abs. The assertion stops at the first bad byte instead of reporting up to 21 * 50
    // * 4 = 4200 of them.
    for (std::size_t i = 0; i < cpu.size(); ++i) ASSERT_LE(std::abs(t->rgba[i] - cpu[i]), 2) << "byte " << i;

    // Off the main thread the context is not ours to use: the CPU does it.
    auto other = Pattern("other", 64, 40);
    // The worker writes r by reference, so it may be read only after the join.
    std::thread worker([&] { r = ResampleTexture(*other, 21, 50); });
    worker.join();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.on, ResampledOn::Cpu);
    // An equal pattern and the same sizes, so the CPU path must match exactly, without the
    // tolerance the GPU needs.
    EXPECT_EQ(other->rgba, cpu);
}

TEST_F(UiTextureResampleOffscreen, AResizedTextureIsDrawnAtItsNewSize) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Picture", canvas->transform());
    go->AddComponent<RectTransform>()->SetSizeDelta({80, 40});
    auto* image = go->AddComponent<Image>();
    auto texture = Pattern("picture", 64, 32);
    // The sprite's rectangle is taken from the texture's size at the time of the call, so show
    // must run again after a resize; the earlier sprite would still span 64 x 32 pixels.
    auto show = [&] {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = texture->name;
        sprite->texture = texture;
        sprite->pixelRect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        image->SetSprite(sprite);
    };
    // The handle the frame's batch draws the picture with.
    auto drawnHandle = [&] {
        engine.Tick(1.0 / 60);
        for (const DrawBatch2D& b : Canvas2D::batches())
            if (b.texture) return b.texture;
        return TextureHandle{0};
    };
    show();
    TextureHandle first = drawnHandle();
    ASSERT_NE(first, 0u);

    // Starts after the first frame, so it covers the resize, the second frame and the lookups that
    // follow.
    LogCapture log;
    ASSERT_TRUE(ResampleTexture(*texture, 16, 8).ok);
    show();
    TextureHandle second = drawnHandle();
    int w = 0, h = 0;
    // Asks the canvas about the handle actually drawn, so a texture resized only in memory, with
    // the old upload still in use, would report 64 x 32.
    ASSERT_TRUE(Canvas2D::TextureSize(second, w, h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    ASSERT_NE(Canvas2D::PixelsOf(second), nullptr);
    // The size alone could be right with stale contents, so the pixels held for the handle are
    // compared too.
    EXPECT_EQ(*Canvas2D::PixelsOf(second), texture->rgba);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace ui_texture_resample_test

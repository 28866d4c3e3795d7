// Bilinear resampling: the sampling convention on the CPU by exact values, the GPU path
// against the CPU within 2 per channel on patterns and sizes where faults show (offsets of
// half a pixel, flipped rows, edge bleeding, swapped axes), and bad sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/BilinearResample.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"

namespace bilinear_resample_test {

using namespace engine;
using Pixels = std::vector<std::uint8_t>;

// A picture from a function of (x, y) giving RGBA.
Pixels Make(int w, int h, const std::function<std::array<int, 4>(int, int)>& f) {
    // The cast comes first so the whole product is worked out in size_t. Pixels lie row by row
    // from y = 0, four bytes each: in a picture 5 wide, channel 1 of pixel (4, 3) is byte (3 * 5 +
    // 4) * 4 + 1 = 77.
    Pixels p(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto c = f(x, y);
            // The cast keeps only the low eight bits, so a pattern function must stay within 0 to
            // 255; 256 would become 0 without a word.
            for (int k = 0; k < 4; ++k) p[(static_cast<std::size_t>(y) * w + x) * 4 + k] = static_cast<std::uint8_t>(c[k]);
        }
    return p;
}

// One channel of a row of grey pixels (alpha opaque), for the exact-value table.
Pixels Row(const std::vector<int>& values) {
    return Make(static_cast<int>(values.size()), 1, [&](int x, int) {
        int v = values[static_cast<std::size_t>(x)];
        return std::array<int, 4>{v, v, v, 255};
    });
}

// Undoes Row by taking the first byte of each pixel, which is enough because Row writes the same
// value to red, green and blue.
std::vector<int> Reds(const Pixels& p) {
    std::vector<int> r;
    for (std::size_t i = 0; i < p.size(); i += 4) r.push_back(p[i]);
    return r;
}

TEST(BilinearResampleCpu, PixelCentresAndClampedEdgesGiveTheseValues) {
    struct Case {
        const char* what;
        std::vector<int> src;
        int width;
        std::vector<int> want;
    };
    // The wanted values also fix the rounding, to the nearest: doubling {0, 255} gives 0.25 * 255
    // = 63.75, so 64, and 0.75 * 255 = 191.25, so 191. In "three to two" the second pixel is 0.25
    // * 200 + 0.75 * 40 = 80.
    const Case cases[] = {
        // x = (i + 0.5) * 2 / 4 - 0.5: -0.25 (clamped to the first), 0.25, 0.75, 1.25 (the last)
        {"doubled", {0, 255}, 4, {0, 64, 191, 255}},
        // x = (i + 0.5) * 2 - 0.5: 0.5 and 2.5, halfway between pairs
        {"halved", {0, 100, 200, 250}, 2, {50, 225}},
        {"same size is the same", {3, 77, 250, 9}, 4, {3, 77, 250, 9}},
        {"one pixel spreads evenly", {123}, 5, {123, 123, 123, 123, 123}},
        // x = (i + 0.5) * 3 / 2 - 0.5: 0.25 and 1.75
        {"three to two", {0, 200, 40}, 2, {50, 80}},
        {"to one pixel takes the middle", {0, 100, 200}, 1, {100}},
    };
    for (const Case& c : cases) {
        Pixels out;
        // A refusal ends the test here, as the values below would mean nothing; a wrong value lets
        // the remaining cases run.
        ASSERT_TRUE(ResampleBilinear(Row(c.src), static_cast<int>(c.src.size()), 1, c.width, 1, out)) << c.what;
        EXPECT_EQ(Reds(out), c.want) << c.what;
    }
}

TEST(BilinearResampleCpu, ChannelsAndRowsStayApart) {
    // Two rows of different colours and alphas, widened: rows keep their order, every channel
    // (alpha too) is filtered on its own, and the columns mix only along x.
    Pixels src = Make(2, 2, [](int x, int y) {
        // In the top row red rises from 0 to 200 while alpha falls from 255 to 0, so mixing up the
        // two or weighting one by the other changes the result.
        return y == 0 ? std::array<int, 4>{x ? 200 : 0, 10, 0, x ? 0 : 255}
                      : std::array<int, 4>{0, 0, 250, 128};
    });
    Pixels out;
    ASSERT_TRUE(ResampleBilinear(src, 2, 2, 4, 2, out));
    // The second pixel's red is 0.25 * 200 = 50 although the pixel it comes from has alpha 0:
    // colours are not weighted by alpha. The height stays 2, so the sample rows fall exactly on 0
    // and 1 and nothing mixes along y.
    const Pixels want = {0, 10, 0, 255,   50, 10, 0, 191,   150, 10, 0, 64,   200, 10, 0, 0,
                         0, 0, 250, 128,  0, 0, 250, 128,   0, 0, 250, 128,   0, 0, 250, 128};
    EXPECT_EQ(out, want);
}

TEST(BilinearResampleCpu, BadSizesAreRefusedAndLeaveTheOutputAlone) {
    struct Case {
        const char* what;
        std::size_t bytes;
        int sw, sh, dw, dh;
        const char* says;
    };
    // Each row has one fault: 16 bytes is right for 2x2, and 0 bytes is right for 0x4, so a byte
    // count alone would let that one pass. The text 16385 is kMaxResampleSide + 1 written out and
    // must change with the limit.
    const Case cases[] = {
        {"zero source width", 0, 0, 4, 2, 2, "source size 0x4"},
        {"negative source height", 16, 2, -2, 2, 2, "source size 2x-2"},
        {"zero new width", 16, 2, 2, 0, 3, "new size 0x3"},
        {"negative new height", 16, 2, 2, 3, -1, "new size 3x-1"},
        {"new side too large", 16, 2, 2, kMaxResampleSide + 1, 1, "new size 16385x1"},
        {"short pixels", 15, 2, 2, 4, 4, "has 15 bytes, not 16"},
        {"long pixels", 20, 2, 2, 4, 4, "has 20 bytes, not 16"},
    };
    for (const Case& c : cases) {
        // Three bytes cannot be a whole number of pixels, so this content cannot be mistaken for a
        // result.
        Pixels src(c.bytes, 7), out = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(ResampleBilinear(src, c.sw, c.sh, c.dw, c.dh, out, &error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(out, (Pixels{1, 2, 3})) << c.what;
    }
}

// The GPU path through an offscreen context. A missing OpenGL context fails every test here.
struct GpuResample : ::testing::Test {
    Engine engine;
    RenderSystem* render = nullptr;

    void SetUp() override {
        // The frame is smaller than many of the results asked for below, such as 121x51, so these
        // tests also cover pictures that would not fit in it.
        render = engine.AddSystem(CreateRenderSystem(RenderMode::Offscreen, 32, 32));
        // A fatal failure in SetUp makes gtest skip the test's body, so no test goes on without a
        // context.
        ASSERT_TRUE(render->ok()) << "no OpenGL context offscreen: " << render->error();
    }

    // The largest difference of any channel between the GPU's and the CPU's result.
    int Compare(const Pixels& src, int sw, int sh, int dw, int dh, const std::string& what) {
        Pixels cpu, gpu;
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns an int.
        EXPECT_TRUE(ResampleBilinear(src, sw, sh, dw, dh, cpu)) << what;
        EXPECT_TRUE(render->ResampleOnGpu(src, sw, sh, dw, dh, gpu, error)) << what << ": " << error;
        EXPECT_EQ(gpu.size(), cpu.size()) << what;
        // 256 is more than two bytes can differ by. Leaving here also keeps the loop from reading
        // past the end of a shorter GPU result.
        if (gpu.size() != cpu.size()) return 256;
        int worst = 0;
        std::size_t at = 0;
        // Both bytes are promoted to int before the subtraction, so a negative difference does not
        // wrap. Of equal differences the first is kept.
        for (std::size_t i = 0; i < cpu.size(); ++i)
            if (int d = std::abs(cpu[i] - gpu[i]); d > worst) worst = d, at = i;
        // The byte's position is turned back into a pixel and channel: with dw = 4, byte 27 is
        // pixel 6, at 2,1, channel 3.
        EXPECT_LE(worst, 2) << what << ": pixel " << at / 4 % dw << "," << at / 4 / dw << " channel " << at % 4
                            << " gpu " << int(gpu[at]) << " cpu " << int(cpu[at]);
        return worst;
    }
};

TEST_F(GpuResample, AgreesWithTheCpuOnPatternsAndSizes) {
    struct Pattern {
        const char* name;
        int w, h;
        std::function<std::array<int, 4>(int, int)> f;
    };
    // In the gradient red depends on x alone and green on y alone, which is what tells swapped
    // axes apart.
    const Pattern patterns[] = {
        {"gradient", 40, 24,
         [](int x, int y) { return std::array<int, 4>{x * 255 / 39, y * 255 / 23, (x + y) * 4, 255 - x * 3}; }},
        {"checker", 32, 32,
         [](int x, int y) {
             // Red and green change every three pixels, blue at every pixel, the finest detail a
             // picture can hold.
             int on = ((x / 3) + (y / 3)) % 2 ? 255 : 0;
             return std::array<int, 4>{on, 255 - on, (x ^ y) & 1 ? 255 : 0, 255};
         }},
        {"one lit pixel", 9, 7,
         [](int x, int y) { return x == 6 && y == 2 ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 0}; }},
        {"corners", 5, 4,  // a different colour in each corner: a flip or a bleed shows at once
         [](int x, int y) {
             // The fourth corner is marked in alpha, which is 0 there and 255 everywhere else.
             return std::array<int, 4>{x == 0 && y == 0 ? 255 : 0, x == 4 && y == 0 ? 255 : 0,
                                       x == 0 && y == 3 ? 255 : 0, x == 4 && y == 3 ? 0 : 255};
         }},
    };
    for (const Pattern& p : patterns) {
        Pixels src = Make(p.w, p.h, p.f);
        // For the 9x7 pattern these are 3x2, 8x6, 28x17, 18x3, 9x7 and 1x1. "slightly down" has no
        // lower bound, so a pattern one pixel wide or high would ask for a side of 0.
        const std::pair<const char*, std::pair<int, int>> sizes[] = {
            {"down", {std::max(1, p.w / 3), std::max(1, p.h / 3)}},
            {"slightly down", {p.w - 1, p.h - 1}},
            {"up", {p.w * 3 + 1, p.h * 2 + 3}},
            {"non-uniform", {p.w * 2, std::max(1, p.h / 2)}},
            {"same", {p.w, p.h}},
            {"one pixel", {1, 1}},
        };
        for (const auto& [name, size] : sizes)
            Compare(src, p.w, p.h, size.first, size.second, std::string(p.name) + " " + name);
    }
}

TEST_F(GpuResample, AgreesOnStripsAndSinglePixels) {
    // With one column there is no neighbour along x to blend with, even when widened to 6. The
    // factor 7 keeps the last row, 36 * 7 = 252, within a byte.
    Pixels strip = Make(1, 37, [](int, int y) { return std::array<int, 4>{y * 7, 255 - y * 7, y % 2 ? 255 : 0, 200}; });
    Compare(strip, 1, 37, 1, 10, "1x37 strip down");
    Compare(strip, 1, 37, 1, 90, "1x37 strip up");
    Compare(strip, 1, 37, 6, 12, "1x37 strip widened");
    Pixels row = Make(37, 1, [](int x, int) { return std::array<int, 4>{x * 7, 40, 255 - x * 7, 255}; });
    Compare(row, 37, 1, 5, 1, "37x1 row down");
    Compare(row, 37, 1, 37, 4, "37x1 row thickened");
    Pixels one = Make(1, 1, [](int, int) { return std::array<int, 4>{12, 130, 250, 77}; });
    Compare(one, 1, 1, 7, 5, "one pixel up");
}

TEST_F(GpuResample, LargePictureDownToASmallOne) {
    // A picture of a downloaded image's size brought down to a card's, as the views use it.
    Pixels src = Make(1200, 628, [](int x, int y) {
        return std::array<int, 4>{x % 256, y % 256, (x / 8 + y / 8) % 2 ? 255 : 0, 255};
    });
    Compare(src, 1200, 628, 200, 104, "1200x628 to 200x104");
}

TEST_F(GpuResample, FramesDrawnAfterAResampleAreUnchanged) {
    Resources::SetRoot(KS_SOURCE_DIR "/assets");
    RegisterRenderComponents();
    render->Resize(160, 90);
    SceneManager::SetBuildScenes({"test/render"});
    SceneManager::LoadScene("test/render");
    // The reference frame is read only after the scene has run, and the resample comes between it
    // and the next frame.
    engine.RunFrames(2);
    auto before = render->ReadFrame();
    ASSERT_TRUE(before.has_value());
    Pixels src = Make(30, 20, [](int x, int y) { return std::array<int, 4>{x * 8, y * 12, 90, 255}; }), out;
    std::string error;
    ASSERT_TRUE(render->ResampleOnGpu(src, 30, 20, 7, 45, out, error)) << error;
    // A new frame has to be drawn before reading again, or the comparison would not show what the
    // resample did to later drawing. It is byte for byte, so the scene must look the same from
    // frame to frame.
    engine.RunFrames(1);
    auto after = render->ReadFrame();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->rgba, before->rgba) << "the resample left GL state the frame depends on";
}

TEST_F(GpuResample, RefusesBadSizesOtherThreadsAndHeadlessSystems) {
    // 16 bytes suit a 2x2 source, so 2x3 below fails for wanting 24. The single byte in out is
    // carried through all the refusals and checked once after them.
    Pixels src(16, 9), out = {5};
    std::string error;
    EXPECT_FALSE(render->ResampleOnGpu(src, 2, 2, 0, 4, out, error));
    EXPECT_NE(error.find("new size 0x4"), std::string::npos) << error;
    EXPECT_FALSE(render->ResampleOnGpu(src, 2, 3, 4, 4, out, error));
    EXPECT_NE(error.find("not 24"), std::string::npos) << error;

    // Starts as true so that only a refusal written by the worker passes. The join comes before
    // done and error are read, so the two threads do not touch them at once.
    bool done = true;
    std::thread worker([&] { done = render->ResampleOnGpu(src, 2, 2, 4, 4, out, error); });
    worker.join();
    EXPECT_FALSE(done);
    EXPECT_NE(error.find("main thread"), std::string::npos) << error;

    // The same arguments succeed on the offscreen system below, so only the lack of a context can
    // be the reason here.
    RenderSystem headless(RenderMode::Headless, 8, 8, "headless");
    EXPECT_FALSE(headless.ResampleOnGpu(src, 2, 2, 4, 4, out, error));
    EXPECT_NE(error.find("no OpenGL context"), std::string::npos) << error;
    EXPECT_EQ(out, (Pixels{5}));
    // Still works after all of that.
    EXPECT_TRUE(render->ResampleOnGpu(src, 2, 2, 4, 4, out, error)) << error;
    // 4 * 4 pixels of 4 bytes; the single byte from before has been replaced.
    EXPECT_EQ(out.size(), 64u);
}

}  // namespace bilinear_resample_test

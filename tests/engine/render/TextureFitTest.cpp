// The fit-inside sizes: the formula's results on the shapes that matter, the side that sets
// the scale landing exactly on its maximum, no enlargement, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/TextureFit.h"

namespace texture_fit_test {

using namespace engine;

// Each row has at least one side over its maximum, so a resize is expected in every case. The
// smaller of the two ratios becomes the scale and both sides are rounded down: for 1200 x 628 in
// 200 x 200 it is 200 / 1200 = 1/6, and 628 / 6 = 104.67 gives 104.
TEST(TextureFit, SizesOverTheMaximaAreFittedInsideWithTheirAspect) {
    struct Case {
        const char* what;
        int w, h;
        Vector2 max;
        int wantW, wantH;
    };
    // A side that would round to 0 is kept at 1: 10 x 5000 in 50 x 50 scales by 0.01, so the width
    // of 0.1 becomes 1. The tiny maxima do this to both sides.
    const Case cases[] = {
        {"wide picture", 1200, 628, {200, 200}, 200, 104},
        {"tall picture", 628, 1200, {200, 200}, 104, 200},
        {"wide into a wide box, height limits", 1000, 500, {400, 100}, 200, 100},
        {"only the height over", 50, 300, {200, 200}, 33, 200},
        {"only the width over", 300, 50, {200, 200}, 200, 33},
        {"exact ratio", 400, 300, {200, 150}, 200, 150},
        {"square icon", 512, 512, {50, 50}, 50, 50},
        // s = 2/3: the quotient is not exact in binary, the width must still be 200
        {"thirds", 300, 300, {200, 200}, 200, 200},
        {"sevenths", 700, 1400, {100, 1000}, 100, 200},
        {"1 x 1000 strip", 1, 1000, {200, 200}, 1, 200},
        {"1000 x 1 strip", 1000, 1, {200, 200}, 200, 1},
        {"narrow side rounds to nothing", 10, 5000, {50, 50}, 1, 50},
        {"huge texture", 16384, 9000, {200, 200}, 200, 109},
        {"tiny maxima", 30, 20, {0.5f, 0.5f}, 1, 1},
        {"fractional maxima", 300, 100, {99.9f, 99.9f}, 99, 33},
    };
    for (const Case& c : cases) {
        TextureFit fit = FitInside(c.w, c.h, c.max);
        EXPECT_TRUE(fit.ok()) << c.what << ": " << fit.error;
        EXPECT_EQ(fit.width, c.wantW) << c.what;
        EXPECT_EQ(fit.height, c.wantH) << c.what;
        EXPECT_TRUE(fit.resize) << c.what;
        // The formula itself, on the exact ratios.
        double s = std::min(static_cast<double>(c.max.x) / c.w, static_cast<double>(c.max.y) / c.h);
        // An upper bound beside the exact sizes above. The 1e-9 keeps a product such as 300 * (200
        // / 300) from being floored to 199 if it lands a hair under 200.
        EXPECT_LE(fit.width, std::max(1.0, std::floor(c.w * s + 1e-9))) << c.what;
        EXPECT_LE(fit.height, std::max(1.0, std::floor(c.h * s + 1e-9))) << c.what;
    }
}

// A side equal to its maximum counts as inside, so 50 x 50 in 50 x 50 needs no resize.
TEST(TextureFit, SizesInsideTheMaximaAreNeverEnlarged) {
    struct Case {
        int w, h;
        Vector2 max;
    };
    // The huge maxima are finite and therefore valid; a scale taken from them without a cap at 1
    // would overflow an int size.
    const Case cases[] = {{50, 50, {50, 50}}, {10, 40, {50, 50}}, {1, 1, {200, 200}},
                          {199, 200, {200, 200}}, {3, 2, {1e30f, 1e30f}},
                          {7, 7, {std::numeric_limits<float>::max(), 7}}};
    for (const Case& c : cases) {
        TextureFit fit = FitInside(c.w, c.h, c.max);
        EXPECT_TRUE(fit.ok()) << c.w << "x" << c.h << ": " << fit.error;
        EXPECT_FALSE(fit.resize) << c.w << "x" << c.h;
        EXPECT_EQ(fit.width, c.w);
        EXPECT_EQ(fit.height, c.h);
    }
}

TEST(TextureFit, BadSizesAndMaximaAreErrors) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int w, h;
        Vector2 max;
        const char* says;
    };
    // NaN needs its own row because every ordered comparison with it is false, so a plain test for
    // a maximum of zero or less would let it pass.
    const Case cases[] = {
        {0, 10, {50, 50}, "texture size 0x10"},      {10, 0, {50, 50}, "texture size 10x0"},
        {-4, 10, {50, 50}, "texture size -4x10"},    {10, 10, {nan, 50}, "NaN"},
        {10, 10, {50, inf}, "infinity"},             {10, 10, {-inf, 50}, "-infinity"},
        {10, 10, {0, 50}, "largest size 0x50"},      {10, 10, {50, -2.5f}, "largest size 50x-2.5"},
    };
    for (const Case& c : cases) {
        TextureFit fit = FitInside(c.w, c.h, c.max);
        EXPECT_FALSE(fit.ok()) << c.says;
        // Only a part of the message is compared, so the wording around the offending value may
        // change.
        EXPECT_NE(fit.error.find(c.says), std::string::npos) << fit.error;
        EXPECT_FALSE(fit.resize) << c.says;
    }
}

}  // namespace texture_fit_test

/*
 * Resizes RGBA8 pictures on the CPU by splitting the work per axis: a table of neighbours and
 * weights is built for the columns and another for the rows, then one pass over the target blends
 * four source pixels into each output pixel. The size check must come first, because the table
 * building and the blending loops index without checks of their own. No state is kept between
 * calls.
 */
#include "engine/render/BilinearResample.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct ResampleTap {
    int a, b;  // the two neighbours (offsets in pixels), clamped to the picture
    float t;   // weight of b
};

// The taps along one axis, computed once per column or row.
std::vector<ResampleTap> ResampleTaps(int src, int dst) {
    std::vector<ResampleTap> taps(static_cast<std::size_t>(dst));
    const double scale = static_cast<double>(src) / dst;
    for (int i = 0; i < dst; ++i) {
        // Enlarging 2 to 4, i = 0 gives x = -0.25: floor yields -1, both neighbours clamp to 0,
        // and t = 0.75 has no effect. A plain cast would truncate to 0 and leave t negative.
        double x = (i + 0.5) * scale - 0.5;
        double x0 = std::floor(x);
        int a = static_cast<int>(x0);
        taps[static_cast<std::size_t>(i)] = {std::clamp(a, 0, src - 1), std::clamp(a + 1, 0, src - 1),
                                             static_cast<float>(x - x0)};
    }
    return taps;
}
}  // namespace

std::string ResampleInputError(std::size_t srcBytes, int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    auto side = [](int v) { return v >= 1 && v <= kMaxResampleSide; };
    auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    if (!side(srcWidth) || !side(srcHeight))
        return "source size " + size(srcWidth, srcHeight) + " is not 1 to " + std::to_string(kMaxResampleSide) +
               " pixels a side";
    if (!side(dstWidth) || !side(dstHeight))
        return "new size " + size(dstWidth, dstHeight) + " is not 1 to " + std::to_string(kMaxResampleSide) +
               " pixels a side";
    // Both sides are bounded by now, so the product is at most 2^30 and cannot overflow.
    std::size_t want = static_cast<std::size_t>(srcWidth) * static_cast<std::size_t>(srcHeight) * 4;
    if (srcBytes != want)
        return "source of " + size(srcWidth, srcHeight) + " has " + std::to_string(srcBytes) + " bytes, not " +
               std::to_string(want);
    return "";
}

bool ResampleBilinear(std::span<const std::uint8_t> src, int srcWidth, int srcHeight, int dstWidth, int dstHeight,
                      std::vector<std::uint8_t>& dst, std::string* error) {
    std::string why = ResampleInputError(src.size(), srcWidth, srcHeight, dstWidth, dstHeight);
    if (!why.empty()) {
        if (error) *error = std::move(why);
        return false;
    }
    const std::vector<ResampleTap> xs = ResampleTaps(srcWidth, dstWidth), ys = ResampleTaps(srcHeight, dstHeight);
    // A separate buffer, moved into dst only after the last read, lets src view dst's own bytes.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(dstWidth) * static_cast<std::size_t>(dstHeight) * 4);
    const std::size_t stride = static_cast<std::size_t>(srcWidth) * 4;
    std::uint8_t* o = out.data();
    for (const ResampleTap& y : ys) {
        const std::uint8_t* top = src.data() + static_cast<std::size_t>(y.a) * stride;
        const std::uint8_t* bottom = src.data() + static_cast<std::size_t>(y.b) * stride;
        for (const ResampleTap& x : xs) {
            const std::size_t a = static_cast<std::size_t>(x.a) * 4, b = static_cast<std::size_t>(x.b) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                // The bytes promote to int, so a falling step stays negative: 200 to 100 at t =
                // 0.25 gives 175.
                float upper = top[a + c] + (top[b + c] - top[a + c]) * x.t;
                float lower = bottom[a + c] + (bottom[b + c] - bottom[a + c]) * x.t;
                // Adding 0.5 before the truncating cast rounds to nearest, so 127.5 becomes 128.
                float v = upper + (lower - upper) * y.t;
                *o++ = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    dst = std::move(out);
    return true;
}

}  // namespace engine

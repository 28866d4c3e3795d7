/*
 * Works out the pixel size a texture is reduced to for a given maximum. FitInside turns unusable
 * input into an error message, lets a texture that already fits through unchanged, and otherwise
 * fixes the limiting side first and derives the other from it.
 */
#include "engine/render/TextureFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::string FitNumberText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "infinity" : "-infinity";
    std::string s = std::to_string(v);
    // to_string writes six decimals, so 512 arrives as 512.000000 and leaves as 512.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// floor(side * num / den), at least 1 and at most side (num < den wherever it is used).
int FitScaledSide(int side, double num, double den) {
    double v = std::floor(static_cast<double>(side) * num / den);
    return std::max(1, static_cast<int>(std::min(v, static_cast<double>(side))));
}
}  // namespace

TextureFit FitInside(int width, int height, Vector2 maxSize) {
    TextureFit fit;
    if (width <= 0 || height <= 0) {
        fit.error = "texture size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive";
        return fit;
    }
    // The isfinite tests are needed because NaN compares false with 0 and would pass the <=
    // checks.
    if (!std::isfinite(maxSize.x) || !std::isfinite(maxSize.y) || maxSize.x <= 0 || maxSize.y <= 0) {
        fit.error = "largest size " + FitNumberText(maxSize.x) + "x" + FitNumberText(maxSize.y) + " is not finite and positive";
        return fit;
    }
    fit.width = width;
    fit.height = height;
    if (width <= maxSize.x && height <= maxSize.y) return fit;
    // max.x / width against max.y / height, compared without dividing.
    const double mx = maxSize.x, my = maxSize.y;
    // A 400x200 texture with maximum 100x100 compares 20000 with 40000: the width becomes 100, the
    // height floor(200 * 100 / 400) = 50.
    if (mx * height <= my * width) {  // the width limits
        fit.width = std::max(1, static_cast<int>(std::floor(mx)));
        fit.height = FitScaledSide(height, mx, width);
    } else {
        fit.height = std::max(1, static_cast<int>(std::floor(my)));
        fit.width = FitScaledSide(width, my, height);
    }
    fit.resize = fit.width != width || fit.height != height;
    return fit;
}

}  // namespace engine

/*
 * Works out how many pixels one canvas unit covers, either as a fixed factor or from the ratio of
 * the screen to a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == UiScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Keeps the divisions and logarithms below to positive numbers.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    // A 1600x600 screen against 800x600 gives sx = 2 and sy = 1: Expand returns 1, Shrink 2.
    float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float m = Mathf::Clamp01(matchWidthOrHeight);
            float lw = std::log2(sx), lh = std::log2(sy);
            // With those ratios and m = 0.5 this is 2^0.5, about 1.41.
            return std::exp2(lw + (lh - lw) * m);
        }
    }
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = match;
    if (auto* c = GetComponent<Canvas>()) c->Refresh();
}

}  // namespace engine

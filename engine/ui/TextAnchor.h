#pragma once
// Where content sits inside a rectangle (text alignment, layout child alignment).
#include "engine/core/Reflection.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along an axis: horizontally from the left, vertically from the top.
inline float AnchorFraction(TextAnchor a, int axis) {
    int i = static_cast<int>(a);
    return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

// Inner margins of a rectangle (UI units).
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    template <typename F>
    static void Reflect(F& f) {
        f("left", &RectOffset::left);
        f("right", &RectOffset::right);
        f("top", &RectOffset::top);
        f("bottom", &RectOffset::bottom);
    }
};

}  // namespace engine

KS_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
              "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

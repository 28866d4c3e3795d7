#pragma once
// Scales a root canvas to the screen: a constant factor, or from a reference resolution
// matched by width, height or a blend of both (on a logarithmic scale, so 0.5 between a
// screen twice as wide and one twice as tall gives 1).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    UiScaleMode uiScaleMode = UiScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};  // (pixels) ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 matches width, 1 height
    float referencePixelsPerUnit = 100;

    // Canvas units to pixels for a screen of this size.
    float ScaleFor(Vector2 screen) const;
    void SetMatchWidthOrHeight(float match);

    template <typename F>
    static void Reflect(F& f) {
        f("uiScaleMode", &CanvasScaler::uiScaleMode);
        f("scaleFactor", &CanvasScaler::scaleFactor);
        f("referenceResolution", &CanvasScaler::referenceResolution);
        f("screenMatchMode", &CanvasScaler::screenMatchMode);
        f("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
        f("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    }
};

}  // namespace engine

KS_ENUM_NAMES(engine::UiScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
KS_ENUM_NAMES(engine::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");

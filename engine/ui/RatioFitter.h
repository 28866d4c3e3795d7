#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Keeps its rectangle at an aspect ratio (width / height), by adjusting one side or by fitting
// inside or around the parent rectangle.
class AspectRatioFitter : public Component, public ILayoutController {
public:
    enum class AspectMode {
        None,
        WidthControlsHeight,
        HeightControlsWidth,
        FitInParent,
        EnvelopeParent
    };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;  // width / height

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override { UpdateRect(); }
    bool selfController() const override { return true; }
    void AppendLayoutKey(std::vector<float>& key) const override {
        key.insert(key.end(), {static_cast<float>(aspectMode), aspectRatio});
    }
    void UpdateRect();
    void OnEnable() override { UpdateRect(); }

    template <typename F>
    static void Reflect(F& f) {
        f("aspectMode", &AspectRatioFitter::aspectMode);
        f("aspectRatio", &AspectRatioFitter::aspectRatio);
    }
};

}  // namespace engine

KS_ENUM_NAMES(engine::AspectRatioFitter::AspectMode, "None", "WidthControlsHeight",
              "HeightControlsWidth", "FitInParent", "EnvelopeParent");

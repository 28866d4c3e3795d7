#pragma once
// Sizes its own rectangle to the minimum or preferred size its content reports (a layout
// group's total, a text's extent), axis by axis.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool selfController() const override { return true; }
    void AppendLayoutKey(std::vector<float>& key) const override {
        key.insert(key.end(), {static_cast<float>(horizontalFit), static_cast<float>(verticalFit)});
    }

    template <typename F>
    static void Reflect(F& f) {
        f("horizontalFit", &ContentSizeFitter::horizontalFit);
        f("verticalFit", &ContentSizeFitter::verticalFit);
    }

private:
    void Fit(int axis);
};

}  // namespace engine

KS_ENUM_NAMES(engine::ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize");

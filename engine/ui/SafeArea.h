#pragma once
// Fits its rectangle to the screen's safe area (clear of notches and rounded corners) by
// setting its anchors, so panels inside it never sit under the cut-outs. Put it on a child of
// a screen-space canvas that fills the canvas.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class SafeArea : public Component, public ILayoutController {
public:
    bool conformX = true;
    bool conformY = true;

    void Apply();
    void OnEnable() override { Apply(); }
    void SetLayoutHorizontal() override { Apply(); }
    void SetLayoutVertical() override {}
    bool selfController() const override { return true; }
    void AppendLayoutKey(std::vector<float>& key) const override;

    template <typename F>
    static void Reflect(F& f) {
        f("conformX", &SafeArea::conformX);
        f("conformY", &SafeArea::conformY);
    }
};

}  // namespace engine

#pragma once
// A vertical colour gradient over a UI graphic: its lowest vertices take the bottom colour,
// its highest the top colour, and those between a linear blend (8-bit components, truncated).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/MeshModifier.h"

class myGradient : public engine::Behaviour, public engine::IMeshModifier {
public:
    engine::Color topColor{1, 1, 1, 1};     // at the highest vertex (255 255 255 255)
    engine::Color bottomColor{0, 0, 0, 1};  // at the lowest vertex (0 0 0 255)

    template <typename F> static void Reflect(F& f) {
        f("topColor", &myGradient::topColor);
        f("bottomColor", &myGradient::bottomColor);
    }

    void ModifyMesh(engine::UiMesh& mesh) override;
};

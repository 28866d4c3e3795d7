#pragma once
// One skid mark: fades a little every frame and is gone a few seconds after it was laid.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
}

class SkidMarksDestr : public engine::Behaviour {
public:
    std::int32_t destoryThisTime = 3;  // (s)
    float alphaFade = 0.001f;          // alpha lost per frame
    engine::Color color{0, 0, 0, 1};
    engine::Material* skidMat = nullptr;  // this mark's own material, found at start

    void Start() override;
    void Update() override;

    template <typename F> static void Reflect(F& f) {
        f("destoryThisTime", &SkidMarksDestr::destoryThisTime);
        f("alphaFade", &SkidMarksDestr::alphaFade);
        f("color", &SkidMarksDestr::color);
    }
};

#pragma once
// The directional light (the sun): it shines along its transform's forward (+z). Only the
// first enabled light lights the scene; others are ignored (one light is all the game uses).
// Shadows come from a shadow map that covers shadowDistance around the main camera, filtered
// with percentage-closer sampling so their edges are soft.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    Color color = Color::white();
    float intensity = 1.0f;                    // multiplies color
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.8f;               // 0: no darkening, 1: only ambient in shadow
    float shadowDistance = 60.0f;              // (m) around the main camera that casts shadows
    float shadowBias = 0.002f;                 // depth offset against self-shadowing (light-space units)

    template <typename F> static void Reflect(F& f) {
        f("color", &Light::color);
        f("intensity", &Light::intensity);
        f("shadows", &Light::shadows);
        f("shadowStrength", &Light::shadowStrength);
        f("shadowDistance", &Light::shadowDistance);
        f("shadowBias", &Light::shadowBias);
    }

    void OnEnable() override;
    void OnDisable() override;

    // The light in use, or null.
    static Light* main();
};

}  // namespace engine

KS_ENUM_NAMES(engine::LightShadows, "none", "hard", "soft");

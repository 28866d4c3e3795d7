#pragma once
// A cone of light from a point (a lamp, a torch): it shines along its transform's forward (+z),
// out to `range`, fading to nothing at its edge and at its reach. It lights lit surfaces per
// pixel and casts no shadow. Only the first enabled spot light counts, and only while the
// scene's RenderSettings let spot lights shine (`spotLights`): by day a lamp adds nothing worth
// its cost, and the surfaces it cannot reach run their shaders without it.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

class SpotLight : public Behaviour {
public:
    Color color = Color::white();
    float intensity = 1.0f;    // multiplies color
    float range = 20.0f;       // (m) where the light has faded out
    float angle = 30.0f;       // (degrees) from the axis to the cone's edge, where it has faded out
    float innerAngle = 15.0f;  // (degrees) from the axis, inside which it shines full

    template <typename F> static void Reflect(F& f) {
        f("color", &SpotLight::color);
        f("intensity", &SpotLight::intensity);
        f("range", &SpotLight::range);
        f("angle", &SpotLight::angle);
        f("innerAngle", &SpotLight::innerAngle);
    }

    void OnEnable() override;
    void OnDisable() override;

    // The spot light in use (enabled, with the scene's spot lights on), or null.
    static SpotLight* main();
};

}  // namespace engine

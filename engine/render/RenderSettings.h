#pragma once
// Scene-wide lighting and atmosphere: ambient light, the sky gradient behind everything with
// its clouds and sun (the sun stands against the main light), and distance fog. One record is current; a scene sets it with a RenderSettings component
// (copied in when the component is enabled) or code loads a settings file:
//   RenderSettings::current() = *RenderSettings::Load("settings/render/day");
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

struct RenderSettings {
    Color ambient{0.35f, 0.38f, 0.45f, 1};      // light from everywhere, added to the direct light
    Color skyTop{0.25f, 0.45f, 0.85f, 1};       // straight up
    Color skyHorizon{0.75f, 0.85f, 0.95f, 1};   // at the horizon
    Color skyBottom{0.45f, 0.45f, 0.45f, 1};    // straight down
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogStart = 50;                        // (m) from the camera, where fog begins
    float fogEnd = 300;                         // (m) where it hides everything
    float clouds = 0;                           // cloud cover of the sky: 0 clear, 1 overcast
    Color cloudColor{1, 1, 1, 1};
    Color sunColor{1.0f, 0.95f, 0.8f, 1};       // the sun's disc, added to the sky (black: none)
    float sunSize = 2.5f;                       // (degrees) the disc's radius, towards the main light
    float lightScale = 1.0f;                    // multiplies the main light's strength (a dim moon: < 1)
    bool spotLights = false;                    // spot lights shine (lamps at night; see SpotLight.h)

    template <typename F> static void Reflect(F& f) {
        f("ambient", &RenderSettings::ambient);
        f("skyTop", &RenderSettings::skyTop);
        f("skyHorizon", &RenderSettings::skyHorizon);
        f("skyBottom", &RenderSettings::skyBottom);
        f("fog", &RenderSettings::fog);
        f("fogColor", &RenderSettings::fogColor);
        f("fogStart", &RenderSettings::fogStart);
        f("fogEnd", &RenderSettings::fogEnd);
        f("clouds", &RenderSettings::clouds);
        f("cloudColor", &RenderSettings::cloudColor);
        f("sunColor", &RenderSettings::sunColor);
        f("sunSize", &RenderSettings::sunSize);
        f("lightScale", &RenderSettings::lightScale);
        f("spotLights", &RenderSettings::spotLights);
    }

    static RenderSettings& current();
    // assets/<relativePath>.json; missing fields keep their defaults; errors are logged.
    static std::optional<RenderSettings> Load(const std::string& relativePath);
    static RenderSettings FromJson(const Json& json, const std::string& label);
};

// The scene's settings as a component: {"type": "RenderSettings", "fog": true, ...}.
class RenderSettingsComponent : public Component, public RenderSettings {
public:
    template <typename F> static void Reflect(F& f) { RenderSettings::Reflect(f); }
    void OnEnable() override { RenderSettings::current() = static_cast<const RenderSettings&>(*this); }
};

}  // namespace engine

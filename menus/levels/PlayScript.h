#pragma once
// One 3D level marker of the map; its object's name is its level number. Releasing the
// pointer over it (a ray from the main camera) selects its level, locked or not: the start
// button refuses a locked one.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace engine {
class Text;
}

class PlayScript : public engine::Behaviour {
public:
    static constexpr const char* kMarkerTag = "Level1";

    engine::Ref<engine::GameObject> numberLevel;  // renamed to the level number
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::GameObject> star;  // children: the star icons
    engine::Ref<engine::GameObject> arow;  // children: current, completed, selected marks

    // The level of the marker under a screen point (pixels, origin bottom-left) seen by the
    // main camera; none when no marker is hit or its name is not a number.
    static std::optional<int> PickLevel(engine::Vector2 screen);
    // Selects the level under the screen point; false when there is none.
    static bool Pick(engine::Vector2 screen);

    void Start() override;
    void Update() override;

    template <typename F> static void Reflect(F& f) {
        f("numberLevel", &PlayScript::numberLevel);
        f("textLevel", &PlayScript::textLevel);
        f("star", &PlayScript::star);
        f("arow", &PlayScript::arow);
    }
};

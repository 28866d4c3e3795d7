#pragma once
// A small menu until the full menu scene exists: shows the next level, lets the player pick
// any unlocked level with the minus and plus buttons, and starts it with the current bike.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class LevelStartMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levelText;  // "Level N"
    engine::Ref<engine::Text> coinText;

    template <typename F> static void Reflect(F& f) {
        f("levelText", &LevelStartMenu::levelText);
        f("coinText", &LevelStartMenu::coinText);
    }

    void Start() override;
    void Update() override;
    // Button names: "previous", "next", "play".
    void buttonsargs(const std::string& name);

    // The highest level that may be started now.
    static int HighestPlayable();
};

#pragma once
// The main menu: the level and bike of the next ride live in statics because
// these values outlive scene loads.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class MainMenu : public engine::Behaviour {
public:
    static int CurrentLevel;  // level (from 1) that the next ride plays
    static int CurrentBike;   // bike index (from 0) of the next ride
    static bool isLaunch;     // set by every level start; nothing reads it
    static bool weeklyReward;  // the daily reward was opened by the menu intro in this run
    static engine::Ref<MainMenu> Instance;  // the live menu, while the menu scene is loaded

    engine::Ref<engine::GameObject> garragePanel;       // the garage (home) panel
    engine::Ref<engine::GameObject> weeklyRewardPanel;  // the daily reward

    void Awake() override;

    template <typename F> static void Reflect(F& f) {
        f("garragePanel", &MainMenu::garragePanel);
        f("weeklyRewardPanel", &MainMenu::weeklyRewardPanel);
    }
};

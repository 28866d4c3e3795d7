#pragma once
// The menu scene's controller. The ride reads the level and bike of the next ride from here;
// these values outlive scene loads.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

class MainMenu : public engine::Behaviour {
public:
    static int CurrentLevel;  // level (from 1) that the next ride plays
    static int CurrentBike;   // bike index (from 0) of the next ride
    static bool isLaunch;     // set by every level start; nothing reads it
    static bool weeklyReward;  // the daily reward was opened by the menu intro in this run
    static engine::Ref<MainMenu> Instance;  // the live menu

    engine::Ref<engine::GameObject> garragePanel;          // the garage (home) panel
    engine::Ref<engine::GameObject> weeklyRewardPanel;     // the daily reward
    engine::Ref<engine::GameObject> LevelSelectionPanel;   // the level selection
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> mainMenuEnviornment;   // the 3D menu scenery
    std::vector<engine::Ref<engine::GameObject>> bikemodels;  // showcase models, one per bike index
    engine::Ref<engine::AudioSource> buttonsounds;         // click sound
    engine::Ref<engine::AudioSource> mainmenumusic;

    void Awake() override;

    // Starts level levelNum when it is unlocked ("Levels" + 1 >= levelNum); a locked level
    // is ignored.
    void LoadLevel(int levelNum);
    void buttonsargs(const std::string& btnName);
    // Shows only the showcase model of CurrentBike.
    void OnBikeChanged();
    void CloseDailyReward();

    template <typename F> static void Reflect(F& f) {
        f("garragePanel", &MainMenu::garragePanel);
        f("weeklyRewardPanel", &MainMenu::weeklyRewardPanel);
        f("LevelSelectionPanel", &MainMenu::LevelSelectionPanel);
        f("LoadingPanel", &MainMenu::LoadingPanel);
        f("mainMenuEnviornment", &MainMenu::mainMenuEnviornment);
        f("bikemodels", &MainMenu::bikemodels);
        f("buttonsounds", &MainMenu::buttonsounds);
        f("mainmenumusic", &MainMenu::mainmenumusic);
    }
};

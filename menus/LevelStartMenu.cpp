/*
 * Keeps the chosen level in MainMenu::CurrentLevel, which the buttons change within the unlocked
 * range. Update rewrites both texts every frame, so button presses and coin changes need no
 * refresh of their own.
 */
#include "menus/LevelStartMenu.h"

#include <algorithm>
#include <string>

#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "menus/MainMenu.h"

int LevelStartMenu::HighestPlayable() {
    // With nothing completed this gives 1; with every level completed it stays at maxLevel instead
    // of going one past it.
    return std::clamp(GameConfiguration::levelHightest() + 1, 1, GameConfiguration::maxLevel);
}

void LevelStartMenu::Start() {
    // The time scale is global, so a value left by an earlier scene would otherwise carry over.
    engine::Time::SetTimeScale(1);
    // The first bike is always owned.
    engine::Preferences::SetInt(PrefKeys::Bike(0), 1);
    MainMenu::CurrentLevel = HighestPlayable();
    MainMenu::CurrentBike = engine::Preferences::GetInt(PrefKeys::BikeModels, 0);
}

void LevelStartMenu::Update() {
    if (levelText) levelText->SetText("Level " + std::to_string(MainMenu::CurrentLevel));
    if (coinText) coinText->SetText(std::to_string(GameConfiguration::SaveCoin()));
}

void LevelStartMenu::buttonsargs(const std::string& name) {
    if (name == "previous") {
        MainMenu::CurrentLevel = std::max(1, MainMenu::CurrentLevel - 1);
    } else if (name == "next") {
        MainMenu::CurrentLevel = std::min(HighestPlayable(), MainMenu::CurrentLevel + 1);
    } else if (name == "play") {
        // CurrentLevel is shared and can be set elsewhere, so it is limited again before loading.
        MainMenu::CurrentLevel = std::clamp(MainMenu::CurrentLevel, 1, HighestPlayable());
        engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
    }
}

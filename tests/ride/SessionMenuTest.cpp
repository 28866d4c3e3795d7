/*
 * Checks the way from the start scene through the menu to a ride, and which level is chosen on the
 * way. The tests store the highest finished level first, because the menu derives CurrentLevel
 * from it on loading, then press its buttons by name and read CurrentLevel or the scene that
 * follows.
 */
#include <gtest/gtest.h>

#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "menus/LevelStartMenu.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {

class SessionMenuTest : public SessionTest {
protected:
    // Searches the active scene on each call, so it gives null until the menu has loaded, and a
    // pointer from it must not be kept across a load.
    LevelStartMenu* Menu() {
        engine::GameObject* go = engine::GameObject::Find("Menu");
        return go ? go->GetComponent<LevelStartMenu>() : nullptr;
    }
};

TEST_F(SessionMenuTest, StartSceneGoesOnToTheMenuOnTheNextLevel) {
    GameConfiguration::SetLevelHightest(6);
    engine::SceneManager::LoadScene(0);
    // Twice the frames of a single load: scene 0 loads first and then asks for the menu itself.
    Frames(4);
    EXPECT_EQ(harness->activeScene(), "MainMenu");
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(MainMenu::CurrentLevel, 7);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::Bike(0), 0), 1);  // the first bike is always owned
}

TEST_F(SessionMenuTest, ChooserStaysWithinTheUnlockedLevels) {
    GameConfiguration::SetLevelHightest(2);
    engine::SceneManager::LoadScene(1);
    Frames(2);
    LevelStartMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MainMenu::CurrentLevel, 3);
    menu->buttonsargs("next");
    EXPECT_EQ(MainMenu::CurrentLevel, 3);  // level 4 is locked
    // Five steps back from level 3 are more than the two there are, so the chooser must stop at 1.
    for (int i = 0; i < 5; ++i) menu->buttonsargs("previous");
    EXPECT_EQ(MainMenu::CurrentLevel, 1);
    menu->buttonsargs("next");
    Frames(1);
    EXPECT_EQ(TextOf(menu->levelText), "Level 2");
    menu->buttonsargs("play");
    GameManager* gm = harness->AfterReload();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(harness->activeScene(), "GameManager");
    EXPECT_EQ(TextOf(gm->txtLevel), "Level 2");
}

TEST_F(SessionMenuTest, AllLevelsDoneStartsTheLastOne) {
    GameConfiguration::SetLevelHightest(40);
    engine::SceneManager::LoadScene(1);
    Frames(2);
    // The next level would be 41; the choice is held at the last one.
    EXPECT_EQ(MainMenu::CurrentLevel, 40);
    Menu()->buttonsargs("play");
    harness->AfterReload();
    EXPECT_EQ(MainMenu::CurrentLevel, 40);
}

}  // namespace sessiontest

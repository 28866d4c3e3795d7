#include "flow/SceneFlow.h"
#include "engine/ui/Image.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"
#include "menus/home/HideUiControler.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using engine::Preferences;

class SceneFlowTest : public MenuTest {};

// A fresh install from the build's first scene to a ride, the way a player gets there: the
// daily reward closed with Escape, Play, then the level selection's start button.
TEST_F(SceneFlowTest, FromLoadSceneThroughTheMenuToLevelOneWithTheChosenBike) {
    engine::SceneManager::LoadScene(flow::scenes::kLoad);
    ASSERT_TRUE(harness->RunUntil([&] { return Scene() == "MainMenu" && MainMenu::Instance; }, 2.0));
    Frames(1);
    MainMenu* m = MainMenu::Instance.get();
    ASSERT_TRUE(Shown(m->weeklyRewardPanel));  // first launch
    Key("escape");
    EXPECT_FALSE(Shown(m->weeklyRewardPanel));
    // The player owns bike 2 and chose it in the garage.
    Preferences::SetInt(PrefKeys::Bike(2), 1);
    Preferences::SetInt(PrefKeys::BikeModels, 2);
    MainMenu::CurrentBike = 2;
    m->OnBikeChanged();

    Click("Canvas/Home/Play");
    ASSERT_TRUE(Shown(m->LevelSelectionPanel));
    Frames(1);
    Click("Canvas/Level Selection/List/Scroll View/Viewport/Map/Level 2");  // locked
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
    Click("Canvas/Level Selection/List/Scroll View/Viewport/Map/Level 1");
    ASSERT_TRUE(harness->RunUntil([&] { return GameManager::instance.get() != nullptr; }, 2.0));
    EXPECT_EQ(Scene(), "GameManager");
    EXPECT_EQ(MainMenu::CurrentLevel, 1);
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm->playerBike);
    EXPECT_EQ(gm->playerBike->name.rfind("Bike2", 0), 0u) << gm->playerBike->name;
    ASSERT_TRUE(gm->levels);
    EXPECT_EQ(gm->levels->name.rfind("Level1", 0), 0u) << gm->levels->name;
}

TEST_F(SceneFlowTest, TheGamepadAloneStartsARide) {
    Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    engine::SceneManager::LoadScene(flow::scenes::kLoad);
    ASSERT_TRUE(harness->RunUntil([&] { return Scene() == "MainMenu" && MainMenu::Instance; }, 2.0));
    Frames(1);
    auto* nav = engine::GameObject::Find("Canvas")->GetComponent<engine::FocusNavigator>();
    // The first push focuses the Play button, which the home screen starts on; right walks
    // the row of big buttons and left comes back.
    const struct {
        const char* button;
        const char* focused;
    } walk[] = {{"dpdown", "Play"}, {"dpright", "Daily"}, {"dpleft", "Play"}};
    for (const auto& w : walk) {
        Pad(w.button);
        ASSERT_NE(nav->focused(), nullptr) << w.button;
        EXPECT_EQ(nav->focused()->gameObject()->name, w.focused);
    }
    Pad("a");
    ASSERT_TRUE(Shown(MainMenu::Instance->LevelSelectionPanel));
    Pad("dpdown");  // the focus starts on the next level to play
    ASSERT_NE(nav->focused(), nullptr);
    EXPECT_EQ(nav->focused()->gameObject()->name, "Level 1");
    Pad("a");
    ASSERT_TRUE(harness->RunUntil([&] { return GameManager::instance.get() != nullptr; }, 2.0));
    EXPECT_EQ(MainMenu::CurrentLevel, 1);
}

TEST_F(SceneFlowTest, PTogglesTheMenuInterface) {
    Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    MainMenu* m = OpenMenu();
    auto* hide = m->GetComponent<HideUiControler>();
    ASSERT_NE(hide, nullptr);
    engine::Image* tint = m->garragePanel->transform()->Find("Coins")->gameObject()->GetComponent<engine::Image>();
    hide->image.emplace_back(tint);
    Key("p");
    EXPECT_FALSE(Shown(m->garragePanel));
    EXPECT_EQ(tint->color.a, hide->colorHide.a);
    Key("p");
    EXPECT_TRUE(Shown(m->garragePanel));
    EXPECT_EQ(tint->color.a, hide->colorShow.a);
}

}  // namespace
}  // namespace menumain

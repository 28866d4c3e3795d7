// The native views in the game's scenes: the menu loads them once the splash is over, its
// buttons show and take down the square card, the screens' top rows sit below the full strip
// while it shows, and the card is drawn at the menu's left centre.
#include <cstdlib>

#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "menus/garage/PopupGarage.h"
#include "tests/ads/placements/NativeAdsFixture.h"

namespace nativetest {
namespace {

engine::GameObject* Object(const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

engine::UiRect ScreenRect(const std::string& path) {
    engine::GameObject* go = Object(path);
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    EXPECT_NE(rect, nullptr) << path;
    return rect ? rect->worldRect() : engine::UiRect{};
}

class NativeMenu : public NativeAdsTest {
protected:
    void OpenMenu(engine::RenderMode mode = engine::RenderMode::Headless) {
        Start(R"({"default": {"load": {"latency": 0.1}}})", mode);
        engine::SceneManager::LoadScene(GameConfiguration::MENU_SCENE);
        Seconds(1);
        ASSERT_TRUE(MainMenu::Instance);
    }
};

TEST_F(NativeMenu, TheMenuLoadsBothViewsAfterTheSplashAndItsButtonsShowOrTakeDownTheCard) {
    AdsSplashController::IsShowing = true;
    OpenMenu();
    EXPECT_EQ(Loads(), 0) << "nothing while the splash shows";
    AdsSplashController::IsShowing = false;
    Seconds(1);
    EXPECT_EQ(Loads(kSquareUnit), 1);
    EXPECT_EQ(Loads(kFullUnit), 1);
    ASSERT_TRUE(square->shown());
    EXPECT_EQ(square->itemName, "Main");

    struct Press {
        const char* button;
        bool shown;
    } presses[] = {
        {"select", false},  {"LevelSelectionBack", true}, {"Setting", false}, {"SettingBack", true},
        {"play", false},    {"SettingBack", true},        {"Cashadd", false}, {"SettingBack", true},
        {"Dealbackbtn", false}, {"SettingBack", true},    {"RateUs", false},  {"SettingBack", true},
        {"Garage", false},  {"SettingBack", true},        {"No", false},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.button);
        MainMenu::Instance->buttonsargs(p.button);
        EXPECT_FALSE(square->shown() && !p.shown) << "taken down at once";
        Seconds(0.5);
        EXPECT_EQ(square->shown(), p.shown);
        EXPECT_TRUE(full->shown()) << "the strip stays";
    }
    engine::GameObject* garage = Object("Canvas/Garage");
    ASSERT_NE(garage, nullptr);
    garage->GetComponent<PopupGarage>()->ShowMrec();
    Seconds(0.5);
    EXPECT_TRUE(square->shown()) << "the garage's ShowMrec";
}

TEST_F(NativeMenu, TheTopRowsAndPopupsSitBelowTheFullStripWhileItShows) {
    OpenMenu();
    ASSERT_TRUE(full->shown());
    const float stripBottom = full->GetComponent<engine::RectTransform>()->worldRect().y;
    EXPECT_NEAR(stripBottom, 720 - 140, 1) << "140 units at the top of a 1280 x 720 screen";
    Frames(2);
    const engine::UiRect coins = ScreenRect("Canvas/Home/Coins");
    EXPECT_LE(coins.y + coins.height, stripBottom);
    const engine::UiRect add = ScreenRect("Canvas/Home/Add Coins");
    EXPECT_LE(add.y + add.height, stripBottom);

    // A refresh (here after a click) keeps the room: the row does not jump up and back.
    auto loader = full->adLoader;
    FromWorker([loader] { loader->OnNativeAdClicked.Invoke(); });
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const engine::UiRect row = ScreenRect("Canvas/Home/Coins");
        ASSERT_LE(row.y + row.height, stripBottom) << "frame " << frame;
    }
    EXPECT_EQ(Loads(kFullUnit), 2);
    EXPECT_TRUE(full->shown());

    // A popup's box too.
    Object("Canvas/Daily Reward")->SetActive(true);
    Frames(2);
    const engine::UiRect daily = ScreenRect("Canvas/Daily Reward/Box");
    EXPECT_LE(daily.y + daily.height, stripBottom + 0.5f);
    Object("Canvas/Daily Reward")->SetActive(false);

    // The strip goes: the row goes back up.
    full->DestroyAd();
    Frames(2);
    EXPECT_GT(ScreenRect("Canvas/Home/Coins").y + ScreenRect("Canvas/Home/Coins").height, stripBottom + 100);

    // In a ride the strip stays above the HUD's top row.
    full->LoadAd();
    Seconds(0.5);
    engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
    Seconds(1);
    ASSERT_TRUE(full->shown());
    const engine::UiRect pause = ScreenRect("Canvas/HUD/Pause Button");
    EXPECT_LE(pause.y + pause.height, stripBottom);
    const engine::UiRect clock = ScreenRect("Canvas/HUD/Clock");
    EXPECT_LE(clock.y + clock.height, stripBottom);
}

TEST_F(NativeMenu, AnOffscreenFrameShowsTheCardAtTheMenusLeftCentre) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    OpenMenu(engine::RenderMode::Offscreen);
    auto* render = engine_->GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(render && render->ok());
    ASSERT_TRUE(square->shown());
    Frames(2);
    auto frame = render->ReadFrame();
    ASSERT_TRUE(frame);
    // The card: 240 x 200 units from x = 100, centred down the left side (pixels from the top).
    const engine::Color32 card = frame->At(105, 300);  // left of the icon
    EXPECT_NEAR(card.r, 26, 10);
    EXPECT_NEAR(card.g, 31, 10);
    EXPECT_NEAR(card.b, 43, 10);
    const engine::Color32 cta = frame->At(254, 440);  // the call to action
    EXPECT_GT(cta.r, 200);
    EXPECT_LT(cta.b, 80);
    const engine::Color32 badge = frame->At(106, 272);  // the yellow "Ad" mark in its top-left corner
    EXPECT_GT(badge.r, 200);
    EXPECT_GT(badge.g, 150);
    EXPECT_LT(badge.b, 100);
}

}  // namespace
}  // namespace nativetest

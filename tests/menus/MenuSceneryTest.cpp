// The menu scene's garage, daily reward, rider, gift box and test panel, as the player meets
// them: the real scene, clicked through the normal pointer routing.
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "menus/daily/DailyDayView.h"
#include "menus/garage/BikeShop.h"
#include "menus/garage/GiftControler.h"
#include "menus/garage/PopupGarage.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using Base::Ads::AdEvent;
using engine::Preferences;

// Plays through the menu scene with clicks and checks what the player sees against what is stored.
// The tests set preferences and balance first, since the menu reads them as it opens, then go
// through OpenHome and mostly OpenGarage. OnStand reads the turntable from the menu's own list of
// models, which the garage shares. Where a video would have to run, its answer is handed straight
// to the object that waits for it.
class MenuSceneryTest : public MenuTest {
protected:
    MainMenu* OpenHome() {
        // A claim an hour old keeps the daily reward from opening over the home screen, where it
        // would be in the way of the clicks.
        Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now() - std::chrono::hours(1)));
        return OpenMenu();
    }
    PopupGarage* OpenGarage() {
        Click("Canvas/Home/Garage");
        Frames(1);
        engine::GameObject* go = Object("Canvas/Garage");
        // Null when the click did not bring the panel up, so callers check the result before they
        // use it.
        return Shown(go) ? go->GetComponent<PopupGarage>() : nullptr;
    }
    // The indices of the showcase models shown on the turntable.
    static std::vector<int> OnStand(MainMenu* m) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < m->bikemodels.size(); ++i)
            if (Shown(m->bikemodels[i])) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

TEST_F(MenuSceneryTest, TheGarageShowsItsBikesOnTheStandAndClosingPutsTheChosenOneBack) {
    Preferences::SetInt(PrefKeys::BikeModels, 2);
    Preferences::SetInt(PrefKeys::Bike(2), 1);
    MainMenu* m = OpenHome();
    ASSERT_EQ(OnStand(m), std::vector<int>{2});
    PopupGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->bikemodels.size(), m->bikemodels.size());
    // The garage must hold the very same objects as the menu, not copies, or its choice would not
    // show on the menu's stand.
    for (std::size_t i = 0; i < g->bikemodels.size(); ++i) EXPECT_EQ(g->bikemodels[i].get(), m->bikemodels[i].get());
    EXPECT_EQ(OnStand(m), std::vector<int>{2});
    EXPECT_TRUE(Shown(g->SetBtn));

    Click("Canvas/Garage/Box/Next");
    EXPECT_EQ(OnStand(m), std::vector<int>{3});
    EXPECT_TRUE(Shown(Object("Canvas/Garage/Box/Prices/Price 3")));
    EXPECT_EQ(g->Pricecoinstxt[3]->text(), "22500");
    EXPECT_TRUE(Shown(g->tryBtn));
    EXPECT_FALSE(Shown(g->SetBtn));

    Click("Canvas/Garage/Box/Close");
    EXPECT_FALSE(Shown(m->garagePanel));
    EXPECT_EQ(OnStand(m), std::vector<int>{2});  // the chosen bike, not the one looked at
    EXPECT_TRUE(Shown(m->garragePanel));
}

TEST_F(MenuSceneryTest, ABikeBoughtInTheGarageIsPaidShownOwnedAndChosenOnlyBySelect) {
    // Exactly the price of bike 1, so the purchase has to leave 7500 - 7500 = 0.
    GameConfiguration::SetSaveCoin(7500);
    MainMenu* m = OpenHome();
    PopupGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    Click("Canvas/Garage/Box/Next");
    Click("Canvas/Garage/Box/Prices/Price 1/Buy");
    EXPECT_TRUE(BikeShop::Owned(1));
    EXPECT_EQ(GameConfiguration::SaveCoin(), 0);
    EXPECT_EQ(g->Totalcoinstxt->text(), "0");
    EXPECT_EQ(m->coinLabel->text(), "0");  // the home label follows the balance
    EXPECT_EQ(g->iswhBuymoneytxt->text(), "Unlocked a bike");
    EXPECT_EQ(Preferences::GetInt(PrefKeys::BikeModels, 0), 0);  // bought, not chosen
    Click("Canvas/Garage/Message/Box/OK");
    Click("Canvas/Garage/Box/Select");
    EXPECT_EQ(Preferences::GetInt(PrefKeys::BikeModels, 0), 1);
    EXPECT_EQ(MainMenu::CurrentBike, 1);
    EXPECT_TRUE(Shown(m->LevelSelectionPanel));
    EXPECT_EQ(OnStand(m), std::vector<int>{1});
}

TEST_F(MenuSceneryTest, ATrialThroughTheGarageRidesTheNextLevelAndEndsAtTheMenu) {
    GameConfiguration::SetLevelHightest(2);
    OpenHome();
    PopupGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    // The garage opens on bike 0, so four presses lead to bike 4.
    for (int i = 0; i < 4; ++i) Click("Canvas/Garage/Box/Next");
    ASSERT_EQ(g->bikeIndex, 4);
    // The garage gets the answer of a finished video directly, so no ad has to run.
    g->OnTryBikeAd(AdEvent::ShowSuccess);
    ASSERT_TRUE(harness->RunUntil([] { return GameManager::instance.get() != nullptr; }, 2.0));
    // The highest level was set to 2, so the trial rides level 3. It changes only the current
    // bike: ownership and the stored choice stay as they were, which is why the menu comes back
    // with bike 0.
    EXPECT_EQ(MainMenu::CurrentLevel, 3);
    EXPECT_EQ(MainMenu::CurrentBike, 4);
    ASSERT_NE(GameManager::instance->playerBike, nullptr);
    EXPECT_NE(GameManager::instance->playerBike->name.find("Bike4"), std::string::npos);
    EXPECT_FALSE(BikeShop::Owned(4));
    EXPECT_EQ(Preferences::GetInt(PrefKeys::BikeModels, 0), 0);

    GameManager::instance->Buttonsargs("Home");
    // The scene's name alone is not enough to wait for, because the menu's instance is used right
    // after. It is a new menu, as the one opened at the start went with its scene.
    ASSERT_TRUE(harness->RunUntil([&] { return Scene() == "MainMenu" && MainMenu::Instance; }, 2.0)) << Scene();
    Frames(1);
    MainMenu* m = MainMenu::Instance.get();
    EXPECT_EQ(MainMenu::CurrentBike, 0);
    EXPECT_EQ(OnStand(m), std::vector<int>{0});
}

TEST_F(MenuSceneryTest, TheRiderWaitsOnTheHomeScreenAndSitsUpInTheGarage) {
    MainMenu* m = OpenHome();
    auto* anim = Object("Menu Environment/Turntable/Bike0/Rider")->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    Frames(1);
    EXPECT_TRUE(anim->GetBool("isIdle"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    ASSERT_NE(OpenGarage(), nullptr);
    // The pose is reached through a transition, so the animator gets 30 frames before its state is
    // read.
    Frames(30);
    EXPECT_FALSE(anim->GetBool("isIdle"));
    EXPECT_EQ(anim->GetInteger("number"), 1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Pose1"));
    m->garagePanel->SetActive(false);
    Frames(30);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// The gift drops onto the floor beside the stand, in the garage's open middle, and a touch on
// it there asks for its coin video.
TEST_F(MenuSceneryTest, TheGiftLandsInTheGaragesViewAndATouchOpensIt) {
    OpenHome();
    ASSERT_NE(OpenGarage(), nullptr);
    auto* gift = Object("Menu Environment/Gift")->GetComponent<GiftControler>();
    ASSERT_NE(gift, nullptr);
    // Four seconds at 60 frames each, for the gift to fall and come to rest.
    Frames(60 * 4);
    const engine::Vector3 at = gift->transform()->position();
    EXPECT_NEAR(at.y, 0.25f, 0.05f);  // on the floor
    EXPECT_NEAR(gift->transform()->eulerAngles().y, 90, 1e-2f);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 screen = camera->WorldToScreenPoint(at);
    // Clear of the garage's bars (150 px at the sides, 120 at the top, 190 at the bottom).
    EXPECT_GT(screen.x, 160);
    // For a window of 1280 x 720 with y counted from the bottom, the limits are the bars' edges
    // moved in by 10: 1280 - 150 - 10 = 1120 here, then 190 + 10 = 200 and 720 - 120 - 10 = 590.
    EXPECT_LT(screen.x, 1120);
    EXPECT_GT(screen.y, 200);
    EXPECT_LT(screen.y, 590);
    engine::Input::InjectPointer({screen.x, screen.y}, 0, true);
    Frames(1);
    engine::Input::InjectPointer({screen.x, screen.y}, 0, false);
    Frames(1);
    EXPECT_TRUE(gift->isCheckAnim);
    EXPECT_EQ(GameConfiguration::videoAdsCoins, gift->coinVideo);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 100);  // no ads manager, no video, no coins
}

TEST_F(MenuSceneryTest, OnlyTodaysDayOffersItsVideoAndOnlyItPays) {
    OpenMenu();  // a fresh install: the daily reward is open on its first day
    std::vector<DailyDayView*> days;
    for (int d = 1; d <= 7; ++d) {
        engine::GameObject* go = Object("Canvas/Daily Reward/Box/Days/Day " + std::to_string(d));
        ASSERT_NE(go, nullptr) << d;
        days.push_back(go->GetComponent<DailyDayView>());
        EXPECT_EQ(Shown(days.back()->buttonVideo), d == 1) << d;
    }
    // Index 5 is day 6 and index 2 is day 3. Neither is due, so calls that go past their hidden
    // buttons must change nothing.
    days[5]->OnAdsComplete();  // the bike day, not yet due
    days[2]->WatchVideoReward();
    EXPECT_EQ(Preferences::GetInt(PrefKeys::DailyClaimDay, 0), 0);
    EXPECT_FALSE(BikeShop::Owned(7));
    days[0]->OnAdsComplete();  // today's, after a full video
    EXPECT_EQ(Preferences::GetInt(PrefKeys::DailyClaimDay, 0), 1);
    // The new player's 100 coins plus 100 for the first day.
    EXPECT_EQ(GameConfiguration::SaveCoin(), 200);
    EXPECT_FALSE(Shown(MainMenu::Instance->weeklyRewardPanel));
}

TEST_F(MenuSceneryTest, TheTestPanelUnlocksEveryBikeAndLevelAndAddsCoins) {
    OpenHome();
    Object("Canvas/Unlock Tester")->SetActive(true);
    for (const char* b : {"Bikes", "Levels", "Coins"}) Click(std::string("Canvas/Unlock Tester/Box/") + b);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(BikeShop::Owned(i)) << i;
    EXPECT_EQ(GameConfiguration::levelHightest(), GameConfiguration::maxLevel);
    // The 100 coins of a new player plus 10000 from one press of Coins.
    EXPECT_EQ(GameConfiguration::SaveCoin(), 10100);
}

}  // namespace
}  // namespace menumain

// The menu's video coins with the real AdMob adapter on the ads SDK stand-in, as the player
// gets them: the deal panel's video raises the coins by its reward once the video has paid,
// and a video the player closes early pays nothing.
#include "ads/AdmobHelper.h"
#include "ads/AdsManager.h"
#include "engine/audio/AudioListener.h"
#include "sdk/ads/AdsStandIn.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using Base::Ads::AdEvent;
using Base::Ads::AdmobHelper;
using Base::Ads::AdsManager;

class MenuAdmobTest : public MenuTest {
protected:
    MenuAdmobTest() {
        AdsManager::ResetStatics();
        AdmobHelper::ResetStatics();
        AdsManager::CanRequestAds = [] { return true; };  // consent as shipped: not required
    }
    ~MenuAdmobTest() override {
        harness.reset();  // the manager goes with the engine
        AdsManager::ResetStatics();
        AdmobHelper::ResetStatics();
        engine::Time::SetTimeScale(1);
    }
    static int Coins() { return GameConfiguration::SaveCoin(); }
    // The deal panel opened from the coin counter, then its video pressed.
    void WatchTheDealVideo(MainMenu* menu) {
        menu->buttonsargs("Cashadd");
        Frames(30);
        Click("Canvas/Deal Panel/Box/Watch Video");  // 500 coins
    }
    static bool GameRunning() { return engine::Time::timeScale() == 1 && !engine::AudioListener::pause(); }
};

TEST_F(MenuAdmobTest, TheDealPanelsVideoPaysItsRewardAndAVideoClosedEarlyPaysNothing) {
    engine::Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now() - std::chrono::hours(1)));
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The ads manager from its template, started as the start-up starts it.
    ASSERT_TRUE(AdsManager::CheckInstance());
    ASSERT_NE(dynamic_cast<AdmobHelper*>(AdsManager::instance->admob), nullptr);
    AdsManager::Init(true);
    Frames(3 * 60);
    ASSERT_TRUE(AdsManager::RewardIsReady());

    const int before = Coins();
    WatchTheDealVideo(menu);
    Frames(60);
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the video covers the menu";
    EXPECT_EQ(Coins(), before);
    Frames(7 * 60);  // rewarded after 5 s, closed after 6 s
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::Coins, 0), before + 500);
    EXPECT_TRUE(GameRunning());

    Frames(2 * 60);  // the next video loaded
    ASSERT_TRUE(AdsManager::RewardIsReady());
    WatchTheDealVideo(menu);
    Frames(2 * 60);
    ASSERT_NE(sdk::AdsStandIn::Current().showing(), nullptr);
    sdk::AdsStandIn::Current().CloseShowing();  // before the reward
    Frames(2 * 60);
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_TRUE(GameRunning());
    EXPECT_NE(AdsManager::LastAdEvent, AdEvent::ShowRequest);
}

}  // namespace
}  // namespace menumain

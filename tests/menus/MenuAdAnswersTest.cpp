// The menu's video coins against a manager whose AdMob network is a test adapter: the coins
// come with an earned video only, once for one video.
#include "tests/ads/TestAdapter.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using Base::Ads::AdEvent;
using Base::Ads::AdsManager;
using Base::Ads::AdType;
using ads_test::TestAdapter;

// Puts the menu's reward video through five endings and checks that the balance rises by 500 or
// not at all. The fixture clears the manager's static state before and after the test, and
// Network() swaps in a manager whose adapter the test controls. Each case prepares the adapter,
// asks for the video through the menu, plays the ending, then compares the balance with the one
// read just before the request.
class MenuAdAnswersTest : public MenuTest {
protected:
    MenuAdAnswersTest() { AdsManager::ResetStatics(); }
    ~MenuAdAnswersTest() override {
        harness.reset();  // the manager goes with the engine
        AdsManager::ResetStatics();
        engine::Time::SetTimeScale(1);
    }
    TestAdapter* Network() {
        // The menu's start made the manager from its template: this one takes its place.
        if (AdsManager::instance) engine::DestroyImmediate(AdsManager::instance->gameObject());
        engine::GameObject* go = engine::GameObject::Create("AdsManager");
        auto* manager = go->AddComponent<AdsManager>();
        auto* admob = go->AddComponent<TestAdapter>();
        manager->admob = admob;
        AdsManager::SettingsAds()->adsNetWork = {Base::Ads::AdMediation::ADMOB};
        return admob;
    }
};

TEST_F(MenuAdAnswersTest, VideoCoinsComeWithAnEarnedVideoOnly) {
    enum class Outcome { Earned, EarnedTwice, Closed, Failed, NoAd };
    struct Case {
        const char* name;
        Outcome outcome;
        int paid;
    } cases[] = {{"earned", Outcome::Earned, 500},
                 {"the network says earned twice", Outcome::EarnedTwice, 500},
                 {"closed without the reward", Outcome::Closed, 0},
                 {"failed to show", Outcome::Failed, 0},
                 {"no video to show", Outcome::NoAd, 0}};
    engine::Preferences::SetString(PrefKeys::LastClaim,
                                   ClaimClock::Format(ClaimClock::Now() - std::chrono::hours(1)));
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TestAdapter* admob = Network();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one menu and one manager, so the event left by the case before is
        // cleared first.
        AdsManager::LastAdEvent = AdEvent::None;
        if (c.outcome == Outcome::NoAd) admob->Leave(AdType::Reward, AdEvent::LoadNotAvaiable);
        else admob->Fill(AdType::Reward);
        Frames(1);
        const int before = GameConfiguration::SaveCoin();
        menu->WatchVideoReward(500);
        // The ending is sent only after the request has had 40 frames to run. With NoAd nothing is
        // sent at all, so the request alone must settle without paying.
        Frames(40);
        switch (c.outcome) {
            case Outcome::Earned: admob->Earn(AdType::Reward); admob->CloseAd(AdType::Reward); break;
            case Outcome::EarnedTwice:
                admob->Earn(AdType::Reward);
                admob->Earn(AdType::Reward);
                admob->CloseAd(AdType::Reward);
                break;
            case Outcome::Closed: admob->CloseAd(AdType::Reward); break;
            case Outcome::Failed: admob->FailShow(AdType::Reward); break;
            case Outcome::NoAd: break;
        }
        Frames(2);
        // The balance is read anew for each case, so payments add up: from a start of S, the first
        // case ends at S + 500, the second at S + 1000, and the last three stay there.
        EXPECT_EQ(GameConfiguration::SaveCoin(), before + c.paid);
        EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::Coins, 0), before + c.paid);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    }
}

}  // namespace
}  // namespace menumain

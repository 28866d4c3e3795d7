// The ride's ad requests against a manager whose AdMob network is a test adapter: the revive
// comes only with an earned video, and the interstitials at retry, home and next never hold
// the navigation up.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "tests/ads/TestAdapter.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {
namespace {

using Base::Ads::AdEvent;
using Base::Ads::AdsManager;
using Base::Ads::AdType;
using ads_test::TestAdapter;

class RideAdAnswersTest : public SessionTest {
protected:
    RideAdAnswersTest() {
        CopyAsset(assets.path(), "settings/AdsSettingsAsset.json");
        Base::Ads::AdsSettings::ResetCache();
        AdsManager::ResetStatics();
    }
    ~RideAdAnswersTest() override {
        harness.reset();  // the manager goes with the engine
        AdsManager::ResetStatics();
        Base::Ads::AdsSettings::ResetCache();
        engine::Time::SetTimeScale(1);
        engine::AudioListener::SetPause(false);
    }
    // The manager, kept across the scene loads, with AdMob as its only network.
    TestAdapter* Network() {
        engine::GameObject* go = engine::GameObject::Create("AdsManager");
        auto* manager = go->AddComponent<AdsManager>();
        auto* admob = go->AddComponent<TestAdapter>();
        manager->admob = admob;
        AdsManager::SettingsAds()->adsNetWork = {Base::Ads::AdMediation::ADMOB};
        return admob;
    }
    // As if no full-screen ad had been seen for ten minutes.
    static void Due() {
        AdsManager::LastAdEvent = AdEvent::None;
        AdsManager::SetLastTimeShowAd(engine::Time::realtimeSinceStartup() - 600);
    }
};

TEST_F(RideAdAnswersTest, TheReviveComesOnlyWithAnEarnedVideo) {
    enum class Outcome { Earned, Closed, Failed, NoAd };
    struct Case {
        const char* name;
        Outcome outcome;
        bool revived;
    } cases[] = {{"earned", Outcome::Earned, true},
                 {"closed without the reward", Outcome::Closed, false},
                 {"failed to show", Outcome::Failed, false},
                 {"no video to show", Outcome::NoAd, false}};
    GameManager* gm = Start(8);
    TestAdapter* admob = Network();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::isRespawn = false;
        GameManager::lastPointPosition = {20, 3, 0};
        Due();
        if (c.outcome == Outcome::NoAd) admob->Leave(AdType::Reward, AdEvent::LoadNotAvaiable);
        else admob->Fill(AdType::Reward);
        Frames(1);
        const std::uint64_t session = gm->GetInstanceID();  // an address may be reused by the next
        gm->Buttonsargs("reward");
        Frames(40);  // the video is up and the ride stands still
        if (c.outcome != Outcome::NoAd) {
            ASSERT_EQ(admob->StatusReward(), AdEvent::Show);
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
        }
        switch (c.outcome) {
            case Outcome::Earned: admob->Earn(AdType::Reward); admob->CloseAd(AdType::Reward); break;
            case Outcome::Closed: admob->CloseAd(AdType::Reward); break;
            case Outcome::Failed: admob->FailShow(AdType::Reward); break;
            case Outcome::NoAd: break;
        }
        GameManager* next = harness->AfterReload();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetInstanceID() != session, c.revived);  // the revive reloads the ride
        if (c.revived) {
            ASSERT_NE(next->playerBike, nullptr);
            EXPECT_NEAR(next->playerBike->transform()->position().x, 20, 0.1f);  // at its checkpoint
        }
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_FALSE(engine::AudioListener::pause());
        gm = Start(8);
    }
}

TEST_F(RideAdAnswersTest, InterstitialsNeverHoldTheNavigationUp) {
    struct Case {
        const char* row;
        const char* scene;
    } cases[] = {{"RetryInter", "GameManager"}, {"HomeInter", "MainMenu"}, {"NextInter", "GameManager"}};
    GameManager* gm = Start(3);
    TestAdapter* admob = Network();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Due();
        admob->Fill(AdType::Inter);
        Frames(1);
        const std::uint64_t session = gm->GetInstanceID();
        gm->Buttonsargs(c.row);
        GameManager* next = harness->AfterReload();  // the new scene, before the ad is up
        EXPECT_EQ(harness->activeScene(), c.scene);
        if (std::string(c.scene) == "GameManager") {
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next->GetInstanceID(), session);
        }
        Frames(40);
        ASSERT_EQ(admob->StatusInter(), AdEvent::Show);  // the ad covers the new scene
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
        admob->Earn(AdType::Inter);
        admob->CloseAd(AdType::Inter);
        Frames(2);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_FALSE(engine::AudioListener::pause());
        gm = Start(3);
    }
}

}  // namespace
}  // namespace sessiontest

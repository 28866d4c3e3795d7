/*
 * Checks the ads manager's static bookkeeping: when a full-screen ad is due, how a reported event
 * changes the counters, last-event fields and notices, what a rewarded ad pays, and how the debug
 * switches and the start-up act. A test feeds events in through Report, which calls SetStatus and
 * then runs a frame so that the report gets handled. The statics outlive a test, so the fixture
 * resets them before and after it, and the table tests that need a clean start also reset them for
 * each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsToast.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ads_manager_test {

using Base::Ads::AdEvent;
using Base::Ads::AdMediation;
using Base::Ads::AdsManager;
using Base::Ads::AdType;

constexpr double kFrame = 1.0 / 60.0;

class AdsManagerTest : public testing::Test {
protected:
    AdsManagerTest() {
        AdsManager::ResetStatics();
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        auto* toast = engine::GameObject::Create("AdsToast")->AddComponent<Base::Ads::AdsToast>();
        toast->message = toast->gameObject()->AddComponent<engine::Text>();
    }
    ~AdsManagerTest() override {
        AdsManager::ResetStatics();
        // The connection test ends on NotReachable, so local-area access is put back for whatever
        // runs next.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
    }
    void Seconds(double s) { e.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }
    void Report(AdType type, AdEvent event) {
        AdsManager::SetStatus(type, event, "default", "default", AdMediation::ADMOB, "unit");
        e.RunFrames(1, kFrame);
    }

    engine::Engine e;
    engine::LogCapture log;
};

// The log shows 600 seconds counted against an interval of 15, so the first ad need not wait.
TEST_F(AdsManagerTest, RightAfterStartAnInterstitialIsDue) {
    EXPECT_TRUE(AdsManager::IsTimeToShowAds());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[AdsManager] ----------------> timePlayToShowAds: True - totalTimePlay: 600.0 - "
                             "timePlayToShowAds: 15 is Inter is None --> return TRUE"));
    EXPECT_TRUE(AdsManager::IsTimeToShowAdOpen());
    EXPECT_TRUE(log.Contains("[AdsManager] ----------------> isTimeToShowAdOpen:  True"));
}

TEST_F(AdsManagerTest, AfterACloseTheNextAdWaitsForTheSlotToMoveOnAndTheInterval) {
    Report(AdType::Inter, AdEvent::ShowSuccess);
    Report(AdType::Inter, AdEvent::Close);
    // Thirty seconds is twice the interval, so the refusal below comes from the Close state alone.
    Seconds(30);
    EXPECT_FALSE(AdsManager::IsTimeToShowAds());  // still Close
    EXPECT_TRUE(log.Contains("is Inter is Close --> return FALSE"));
    Report(AdType::Inter, AdEvent::LoadRequest);
    EXPECT_TRUE(AdsManager::IsTimeToShowAds());
    // A new close: the interval counts from it.
    Report(AdType::Inter, AdEvent::Close);
    Report(AdType::Inter, AdEvent::LoadRequest);
    // With the report frames a little over 14 seconds have passed since the close; 1.1 more bring
    // it just past 15.
    Seconds(14);
    EXPECT_FALSE(AdsManager::IsTimeToShowAds());
    Seconds(1.1);
    EXPECT_TRUE(AdsManager::IsTimeToShowAds());
}

TEST_F(AdsManagerTest, TheIntervalGrowsWithTheFirstTwoAdsOnly) {
    // Despite its name this adds to the wait: 10 seconds for each of the first two ads seen, on a
    // base of 15. One ad gives 25, two give 35, and seven still give 35.
    AdsManager::GameConfig()->timePlayToShowAdReduce = 10;
    struct Case {
        int adsSeen;
        double due;  // seconds after the last ad
    } cases[] = {{0, 15}, {1, 25}, {2, 35}, {7, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adsSeen);
        // The user record is kept from case to case and the loop only raises its count, so the
        // cases must stand in rising order of adsSeen.
        auto* user = AdsManager::UserData();
        while (user->adTotal() < c.adsSeen) user->SetAdInterstitial(user->adInterstitial() + 1);
        // Starts the wait at this moment; the checks then fall half a second before and half a
        // second after the due time.
        AdsManager::SetLastTimeShowAd(engine::Time::realtimeSinceStartup());
        Seconds(c.due - 0.5);
        EXPECT_FALSE(AdsManager::IsTimeToShowAds());
        Seconds(1);
        EXPECT_TRUE(AdsManager::IsTimeToShowAds());
    }
}

TEST_F(AdsManagerTest, SuccessesAndClosesOfEachKindAsTheBookkeepingCountsThem) {
    struct Case {
        AdType type;
        AdEvent event;
        // Expected counts; inter and reward are checked both in the static totals and in the user
        // record. App-open and the other interstitial kinds count as inter, both rewarded kinds as
        // reward, and a close adds to neither.
        int inter, reward, total;
        bool movesLast;     // the last-event fields follow
        bool stampsTime;    // lastTimeShowAd becomes now
        const char* notice;  // shown to the player, or null
    } cases[] = {
        {AdType::Inter, AdEvent::ShowSuccess, 1, 0, 1, true, true, "Thanks for watching video...!"},
        {AdType::AppOpen, AdEvent::ShowSuccess, 1, 0, 1, true, true, nullptr},
        {AdType::InterOpen, AdEvent::ShowSuccess, 1, 0, 1, true, true, "Thanks for watching video...!"},
        {AdType::MrecInter, AdEvent::ShowSuccess, 1, 0, 1, true, true, "Thanks for watching video...!"},
        {AdType::NativeInter, AdEvent::ShowSuccess, 1, 0, 1, true, true, "Thanks for watching video...!"},
        {AdType::Reward, AdEvent::ShowSuccess, 0, 1, 1, true, true, "Thanks for watching video...!"},
        {AdType::RewardInter, AdEvent::ShowSuccess, 0, 1, 1, true, true, "Thanks for watching video...!"},
        {AdType::Reward, AdEvent::Close, 0, 0, 0, true, true, "Thanks for watching video...!"},
        {AdType::Reward, AdEvent::ShowNotAvailable, 0, 0, 0, true, false, "Video not ready, please try again...!"},
        {AdType::Inter, AdEvent::ShowFailed, 0, 0, 0, true, false, "Video not ready, please try again...!"},
        {AdType::Inter, AdEvent::ShowNoInternet, 0, 0, 0, true, false, "Please check your internet connection...!"},
        {AdType::Inter, AdEvent::LoadNotAvaiable, 0, 0, 0, true, false, nullptr},
        {AdType::Banner, AdEvent::ShowSuccess, 0, 0, 0, false, false, nullptr},
        {AdType::Mrec, AdEvent::ShowSuccess, 0, 0, 0, false, false, nullptr},
        {AdType::Native, AdEvent::Close, 0, 0, 0, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Base::Ads::ToString(c.type)) + " " + std::string(Base::Ads::ToString(c.event)));
        // Clears the counters, the user record and the last ad time, so each expected number is
        // the effect of one report.
        AdsManager::ResetStatics();
        std::vector<std::pair<AdType, AdEvent>> heard;
        AdsManager::OnStateChanged = [&](AdType t, AdEvent ev, const std::string&, const std::string&) {
            heard.push_back({t, ev});
        };
        Seconds(3);  // any earlier notice is gone
        Report(c.type, c.event);
        EXPECT_EQ(AdsManager::TotalInterSuccess, c.inter);
        EXPECT_EQ(AdsManager::TotalRewardSuccess, c.reward);
        EXPECT_EQ(AdsManager::TotalSuccess, c.total);
        EXPECT_EQ(AdsManager::UserData()->adInterstitial(), c.inter);
        EXPECT_EQ(AdsManager::UserData()->adRewarded(), c.reward);
        // For the banner, mrec and native rows these fields must stay as the reset left them,
        // because a last event of Close holds back the next full-screen ad.
        EXPECT_EQ(AdsManager::LastAdType == c.type && AdsManager::LastAdEvent == c.event, c.movesLast);
        // The clock has run for at least three seconds, so a stamped time is above zero and cannot
        // be mistaken for the reset value.
        EXPECT_EQ(AdsManager::LastTimeShowAd() > 0, c.stampsTime);
        EXPECT_EQ(heard, (std::vector<std::pair<AdType, AdEvent>>{{c.type, c.event}}));  // every kind is heard
        if (c.notice) {
            EXPECT_EQ(Base::Ads::AdsToast::instance->message->text(), c.notice);
        } else {
            EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "AdsToast ShowNotice"));
        }
        // Log and text are both cleared because neighbouring cases expect the same notice, and a
        // leftover would count for the wrong case.
        log.Clear();
        Base::Ads::AdsToast::instance->message->SetText("");
    }
}

TEST_F(AdsManagerTest, AReportWithoutAManagerIsDropped) {
    engine::DestroyImmediate(AdsManager::instance->gameObject());
    e.RunFrames(1, kFrame);
    ASSERT_EQ(AdsManager::instance, nullptr);
    Report(AdType::Inter, AdEvent::ShowSuccess);
    EXPECT_EQ(AdsManager::TotalSuccess, 0);
}

// The pay is the base times (1 + scale times ads watched), held between the base and five times
// the base: 500 at 0.05 gives 750 after 10 ads, while 200 ads would give 5500 and stop at 2500.
TEST_F(AdsManagerTest, TheRewardGrowsWithAdsWatchedBetweenOnceAndFiveTimesTheBase) {
    struct Case {
        int reward;
        float scale;
        int adsSeen;
        int coins;
    } cases[] = {
        {500, 0.05f, 0, 500}, {500, 0.05f, 10, 750}, {500, 0.05f, 200, 2500},
        {100, 0.7f, 1, 170},  // 0.7 as a float is 0.69999999: still 170
        {100, 0.1f, 3, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        AdsManager::ResetStatics();
        auto* config = AdsManager::GameConfig();
        config->SetRewardByAd(c.reward);
        config->SetRewardLevelScale(c.scale);
        auto* user = AdsManager::UserData();
        if (c.adsSeen > 0) user->SetAdRewarded(c.adsSeen);
        // With 0.7 as a float the product is just under 170, so cutting off the fraction would pay
        // 169; the result has to be rounded.
        EXPECT_EQ(AdsManager::SoftCurrencyByReward(), c.coins);
    }
}

TEST_F(AdsManagerTest, TheConnectionIsReadWhenAFullScreenAdIsRequested) {
    EXPECT_EQ(AdsManager::InternetStatus(), "Wifi");  // read when the manager was enabled
    const std::pair<engine::NetworkReachability, const char*> cases[] = {
        {engine::NetworkReachability::ReachableViaCarrier, "Carrier"},
        {engine::NetworkReachability::ReachableViaLocalArea, "Wifi"},
        {engine::NetworkReachability::NotReachable, "None"}};
    for (auto [reach, text] : cases) {
        engine::Application::SetInternetReachability(reach);
        // The manager holds the connection as a text, and this ShowRequest makes it read the
        // connection anew.
        Report(AdType::Reward, AdEvent::ShowRequest);
        EXPECT_EQ(AdsManager::InternetStatus(), text);
    }
}

TEST_F(AdsManagerTest, TheDebugPanelsSwitchesSetWhatTheyName) {
    AdsManager::TriggerEvent("TestMrecDefault", false);  // before the player is ad-free
    AdsManager::TriggerEvent("TestForceBackup", true);
    AdsManager::TriggerEvent("AdUseBackup", true);
    AdsManager::TriggerEvent("AdUseBackupBannerInter", true);
    AdsManager::TriggerEvent("AdUseBackupRewardInter", true);
    AdsManager::TriggerEvent("IsRemoveAds", true);
    AdsManager::TriggerEvent("RequestReadPhoneState", true);
    EXPECT_TRUE(AdsManager::TestForceBackup);
    EXPECT_TRUE(AdsManager::GameConfig()->adUseBackup);
    EXPECT_TRUE(AdsManager::GameConfig()->adUseBackupBannerInter);
    EXPECT_TRUE(AdsManager::GameConfig()->adUseBackupRewardInter);
    EXPECT_TRUE(AdsManager::IsNotShowAds());
    // The request was made although the switch was fired with false: this name starts an action,
    // and the value does not stop it.
    EXPECT_TRUE(AdsManager::IsShowMrecRequest);
    EXPECT_EQ(AdsManager::lastMrecPos, Base::Ads::BannerPos::TopCenter);
    EXPECT_EQ(AdsManager::lastOffsetPosition, (std::pair<int, int>{0, -32}));
    AdsManager::HideMrec();
}

TEST_F(AdsManagerTest, TheStartUpSkipsNetworksWithoutAnAdapterAndStillEnds) {
    AdsManager::instance->isDebug = true;
    auto id = AdsManager::instance->StartCoroutine(AdsManager::DOInit(false));
    (void)id;
    // No adapter is attached, so no network can answer; the start-up has to skip them and set
    // IsInit within these 20 frames, a third of a second.
    e.RunFrames(20, kFrame);
    EXPECT_TRUE(AdsManager::IsInit);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[AdsManager] Init ADMOB"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AdsManager] Init ADMOB: no adapter on the AdsManager, skipped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AdsManager] Init IRON: no adapter"));
}

}  // namespace ads_manager_test

/*
 * Plays an ad network's part by calling an adapter's load, show and close callbacks by hand, then
 * checks the reports sent to AdsManager::OnStateChanged, what the caller waiting on a show hears,
 * and the slot's own status. The fixture puts the manager and a TestAdapter on one object inside
 * its own engine and moves time by running frames. On the main thread a callback reaches the
 * caller at once, while reports, and callbacks made on another thread, wait for the next frame.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/ads/TestAdapter.h"

namespace ads_base_test {

using Base::Ads::AdEvent;
using Base::Ads::AdsManager;
using Base::Ads::AdType;
using ads_test::TestAdapter;

struct Report {
    AdType type;
    AdEvent event;
    bool operator==(const Report&) const = default;
};

constexpr double kFrame = 1.0 / 60.0;

class AdsBaseTest : public testing::Test {
protected:
    AdsBaseTest() {
        auto* go = engine::GameObject::Create("AdsManager");
        go->AddComponent<AdsManager>();
        adapter = go->AddComponent<TestAdapter>();
        AdsManager::OnStateChanged = [this](AdType t, AdEvent ev, const std::string&, const std::string&) {
            reports.push_back({t, ev});
        };
    }
    // The handler is static and captures this fixture, so it must be cleared before reports is
    // destroyed.
    ~AdsBaseTest() override { AdsManager::OnStateChanged = nullptr; }

    void Frames(int n) { e.RunFrames(n, kFrame); }
    // Rounds to whole frames: 0.4 s is 24 frames, and without the added half a quotient just below
    // 24 would be cut to 23.
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    engine::Engine e;
    engine::LogCapture log;
    TestAdapter* adapter = nullptr;
    std::vector<Report> reports;
    std::vector<Report> told;  // what the waiting caller heard
    // The caller's arguments come event first, the reverse of OnStateChanged, and are swapped here
    // so that both lists hold the same kind of Report.
    Base::Ads::AdCallback caller = [this](AdEvent ev, AdType t) { told.push_back({t, ev}); };
};

TEST_F(AdsBaseTest, EachChangeOfASlotIsReportedOnceOnTheNextFrame) {
    adapter->RewardInit();
    adapter->RewardOnLoadFailed({});
    adapter->RewardOnLoadFailed({});  // no change: no second report
    EXPECT_TRUE(reports.empty());     // reports travel through the main-thread queue
    Frames(1);
    EXPECT_EQ(reports, (std::vector<Report>{{AdType::Reward, AdEvent::LoadRequest},
                                            {AdType::Reward, AdEvent::LoadNotAvaiable}}));
    EXPECT_EQ(adapter->rewardReloadCount, 2);  // both failures count towards the limit
    EXPECT_EQ(AdsManager::LastAdEvent, AdEvent::LoadNotAvaiable);
    EXPECT_EQ(AdsManager::LastAdType, AdType::Reward);
    EXPECT_TRUE(log.Contains("----------ADMOB Reward LoadNotAvaiable"));
}

// One load at the start and three retries make four loads; the wait grows by five seconds with
// each failure in a row.
TEST_F(AdsBaseTest, FailedLoadsAreRetriedAfterFiveTenAndFifteenSecondsThenNoMore) {
    adapter->InterInit();
    ASSERT_EQ(adapter->interLoads, 1);
    const double delays[] = {5, 10, 15};
    for (double delay : delays) {
        SCOPED_TRACE(delay);
        const int loads = adapter->interLoads;
        adapter->InterOnLoadFailed({});
        // The two waits bracket the due moment: for a delay of 5, nothing has loaded at 4.9
        // seconds and exactly one load has come by 5.1.
        Seconds(delay - 0.1);
        EXPECT_EQ(adapter->interLoads, loads);
        Seconds(0.2);
        EXPECT_EQ(adapter->interLoads, loads + 1);  // once
    }
    adapter->InterOnLoadFailed({});
    Seconds(60);
    EXPECT_EQ(adapter->interLoads, 4);
}

TEST_F(AdsBaseTest, WithNoRetriesAllowedAFailedLoadIsNeverRetried) {
    adapter->rewardReloadMax = 0;
    adapter->RewardInit();
    adapter->RewardOnLoadFailed({});
    Seconds(60);
    EXPECT_EQ(adapter->rewardLoads, 1);
}

TEST_F(AdsBaseTest, ACallerHearsShowThenSuccessAndNothingAtClosing) {
    adapter->RewardInit();
    adapter->RewardOnReady({});
    // Failures already counted must not delay the load after a close: no frame runs between the
    // close and the check of rewardLoads.
    adapter->rewardReloadCount = 2;
    adapter->StartCoroutine(adapter->RewardShow(caller));
    adapter->RewardOnShowSuscess({});
    adapter->RewardOnClose({}, nullptr);
    EXPECT_EQ(told, (std::vector<Report>{{AdType::Reward, AdEvent::Show}, {AdType::Reward, AdEvent::ShowSuccess}}));
    EXPECT_EQ(adapter->rewardLoads, 2);  // reloaded at once on closing
}

// A close without reward reaches the caller as a second Show, so in these cases only ShowSuccess
// would tell it that the reward was earned. After a close or a failed show the slot is loading
// again; after a failed load it stays at LoadNotAvaiable.
TEST_F(AdsBaseTest, OutcomesOfAShowAsTheCallerHearsThem) {
    struct Case {
        const char* name;
        void (*outcome)(TestAdapter*);
        std::vector<Report> told;
        AdEvent status;
    } cases[] = {
        {"closed without reward", [](TestAdapter* a) { a->RewardOnClose({}, nullptr); },
         {{AdType::Reward, AdEvent::Show}, {AdType::Reward, AdEvent::Show}}, AdEvent::LoadRequest},
        {"show failed", [](TestAdapter* a) { a->RewardOnShowFailed({}); },
         {{AdType::Reward, AdEvent::Show}, {AdType::Reward, AdEvent::ShowFailed}}, AdEvent::LoadRequest},
        {"load failed", [](TestAdapter* a) { a->RewardOnLoadFailed({}); },
         {{AdType::Reward, AdEvent::Show}, {AdType::Reward, AdEvent::LoadNotAvaiable}}, AdEvent::LoadNotAvaiable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        adapter->RewardOnReady({});
        adapter->StartCoroutine(adapter->RewardShow(caller));
        c.outcome(adapter);
        c.outcome(adapter);  // a second callback reaches no caller
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(adapter->StatusReward(), c.status);
        // Forty frames, two thirds of a second, outlast the half second before a show pauses the
        // game, so that wait cannot run on into the next case.
        Frames(40);
    }
}

TEST_F(AdsBaseTest, TheGameIsPausedHalfASecondIntoTheShowAndGetsBackWhatItHad) {
    struct Case {
        const char* name;
        float timeScale;
        bool audioPaused;
    } cases[] = {{"riding", 1.f, false}, {"slow motion", 0.5f, false}, {"its own pause panel", 0.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        engine::AudioListener::SetPause(c.audioPaused);
        adapter->InterOnReady({});
        adapter->StartCoroutine(adapter->InterShow(caller));
        Seconds(0.4);  // real time: counts even when the game is already at a standstill
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScale);
        Seconds(0.2);
        // In the third case scale and audio are the same before and during the ad, so only this
        // flag tells that the pause is held.
        EXPECT_TRUE(AdsManager::IsAdPauseHeld());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
        EXPECT_TRUE(engine::AudioListener::pause());
        adapter->InterOnClose({}, nullptr);
        Frames(1);
        EXPECT_FALSE(AdsManager::IsAdPauseHeld());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScale);
        EXPECT_EQ(engine::AudioListener::pause(), c.audioPaused);
        // A resume with no ad pause held changes nothing.
        AdsManager::PauseApp(false);
        Frames(1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScale);
        EXPECT_EQ(engine::AudioListener::pause(), c.audioPaused);
    }
    engine::Time::SetTimeScale(1);
    engine::AudioListener::SetPause(false);
}

// The pause belongs to the ad on screen: a failure in the interstitial slot must not release it,
// the close of the rewarded ad must.
TEST_F(AdsBaseTest, AnotherSlotsAdOnScreenKeepsTheGamePaused) {
    adapter->RewardOnReady({});
    adapter->StartCoroutine(adapter->RewardShow(caller));
    Seconds(0.6);
    ASSERT_TRUE(AdsManager::IsAdPauseHeld());
    adapter->InterOnLoadFailed({});  // the interstitial slot's failure comes while the video shows
    Frames(2);
    EXPECT_TRUE(AdsManager::IsAdPauseHeld());
    adapter->RewardOnClose({}, nullptr);
    Frames(2);
    EXPECT_FALSE(AdsManager::IsAdPauseHeld());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AdsBaseTest, HandlersCalledFromAWorkerThreadRunOnTheMainThreadWithTheSameResults) {
    adapter->RewardInit();
    adapter->RewardOnReady({});
    adapter->StartCoroutine(adapter->RewardShow(caller));
    Seconds(0.6);
    std::thread([&] {
        adapter->RewardOnShowSuscess({});
        // Banner with Close is a marker that nothing else here puts into told; its place shows
        // that the closing action runs after the caller has heard ShowSuccess.
        adapter->RewardOnClose({}, [this] { told.push_back({AdType::Banner, AdEvent::Close}); });
        adapter->InterOnLoadFailed({});
    }).join();
    // The join comes first, so told can be read without a race; its single entry is the Show from
    // before the thread.
    EXPECT_EQ(told.size(), 1u);  // nothing ran on the worker
    EXPECT_EQ(adapter->StatusReward(), AdEvent::Show);
    Frames(1);
    EXPECT_EQ(told, (std::vector<Report>{{AdType::Reward, AdEvent::Show},
                                         {AdType::Reward, AdEvent::ShowSuccess},
                                         {AdType::Banner, AdEvent::Close}}));
    EXPECT_EQ(adapter->StatusReward(), AdEvent::LoadRequest);
    EXPECT_EQ(adapter->interReloadCount, 1);
    Frames(2);
    EXPECT_FALSE(AdsManager::IsAdPauseHeld());
    const std::vector<Report> rewardReports = [&] {
        std::vector<Report> r;
        for (const Report& x : reports)
            if (x.type == AdType::Reward) r.push_back(x);
        return r;
    }();
    EXPECT_EQ(rewardReports, (std::vector<Report>{{AdType::Reward, AdEvent::LoadRequest},
                                                  {AdType::Reward, AdEvent::LoadAvaiable},
                                                  {AdType::Reward, AdEvent::Show},
                                                  {AdType::Reward, AdEvent::ShowSuccess},
                                                  {AdType::Reward, AdEvent::Close},
                                                  {AdType::Reward, AdEvent::LoadRequest}}));
}

}  // namespace ads_base_test

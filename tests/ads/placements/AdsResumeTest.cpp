// The ads manager's return from the background with the app-open placement on the SDK
// stand-in behind an AdMob adapter of the tests: what shows for each wait, load outcome and
// backup; the banner and rectangle given back after the backup interstitial; one resume
// routine at a time; a ride paused from its own panel stays paused after the ad.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsToast.h"
#include "ads/placements/AdmobAppOpen.h"
#include "engine/core/Engine.h"
#include "tests/ads/TestAdmob.h"
#include "tests/ads/placements/PlacementWorld.h"

namespace placement_test {
namespace resume {

using Base::Ads::AdmobAppOpen;
using Base::Ads::BannerPos;

constexpr const char* kUnits = R"({
  "default": {"load": {"latency": 0.5},
              "show": {"steps": [{"step": "opened", "at": 0}, {"step": "impression", "at": 0.1},
                                 {"step": "paid", "at": 0.2}, {"step": "closed", "at": 1}]}},
  "units": {
    "fill": {},
    "error": {"load": {"outcome": "error", "latency": 0.25, "message": "No fill."}},
    "silent": {"load": {"outcome": "noAnswer"}},
    "late": {"load": {"latency": 10}}
  }})";

// The AdMob adapter's side of the app-open show: it runs the placement's WaitUntilShow.
class ResumeAdmob : public ads_test::TestAdmob {
public:
    // World sets this. While it is empty, DOShowAppOpen only records the call and ends without
    // using result.
    engine::Ref<AdmobAppOpen> appOpen;
    engine::Routine DOShowAppOpen(Base::Ads::AdCallback result, std::string placement,
                                  std::string item, float timeOut) override {
        // Recorded before the wait begins, so a call counts even when its ad never loads.
        calls.push_back("DOShowAppOpen " + placement);
        if (appOpen) co_await appOpen->WaitUntilShow(std::move(result), placement, item, timeOut);
    }
};

class AdsResumeTest : public PlacementWorld {
protected:
    void World(const std::string& unit, float timeToWaitOpenAd, bool backup, bool interReady) {
        Start(kUnits, true);
        Base::Ads::AdsSettings* s = AdsManager::SettingsAds();
        s->useAdmobTestAdUnitId = false;
        // The list holds just the case's unit, so the load meets that unit's scripted outcome.
        s->ADMOB_Android.appOpenIds = {unit};
        auto* toast = engine::GameObject::Create("AdsToast")->AddComponent<Base::Ads::AdsToast>();
        toast->message = toast->gameObject()->AddComponent<engine::Text>();
        admob = engine::GameObject::Create("AdmobHelper")->AddComponent<ResumeAdmob>();
        admob->appOpen = engine::GameObject::Create("AdmobAppOpen")->AddComponent<AdmobAppOpen>();
        AdsManager::instance->admob = admob;
        if (interReady) admob->Fill(AdType::Inter);
        AdsManager::GameConfig()->timeToWaitOpenAd = timeToWaitOpenAd;
        AdsManager::GameConfig()->adUseOpenBackup = backup;
        // Set by hand, because a return while this is false starts no opening ad.
        AdsManager::IsInit = true;
        Frames(2);
        // Start-up reports are dropped here, so that tests can compare the whole list of events
        // after a return.
        reports.clear();
    }
    // The window loses its focus and finds it again.
    void LeaveAndReturn() {
        Engine().SetApplicationPaused(true);
        Frames(1);
        Engine().SetApplicationPaused(false);
    }
    // True once ShowSuccess has been reported since World cleared the reports; a later Close does
    // not undo it.
    bool AppOpenShown() const {
        const auto r = Reported(AdType::AppOpen);
        return std::find(r.begin(), r.end(), ShowSuccess) != r.end();
    }
    // Both parts are needed: an interstitial asked for under another placement name is not the
    // backup.
    bool BackupAsked() const {
        return std::find(admob->asked.begin(), admob->asked.end(), AdType::Inter) !=
                   admob->asked.end() &&
               admob->interPlacemenetName == "app_open_inter";
    }
    ResumeAdmob* admob = nullptr;
};

struct Row {
    const char* name;
    const char* unit;
    float wait;  // timeToWaitOpenAd: the load waits twice as long
    bool backup, interReady;
    // Expected results. appOpenLoaded means that a load was requested, not that it filled: it is
    // true in the load error rows too.
    bool appOpenLoaded, appOpenShown, backupAsked;
};

const Row kRows[] = {
    {"loaded in time", "fill", 4, true, true, true, true, false},
    {"load error, backup", "error", 4, true, true, true, false, true},
    {"no answer, backup", "silent", 4, true, true, true, false, true},
    {"answer after the 8 s, backup", "late", 4, true, true, true, false, true},
    {"load error, no backup", "error", 4, false, true, true, false, false},
    {"load error, no interstitial ready", "error", 4, true, false, true, false, false},
    {"no wait: only the backup", "fill", 0, true, true, false, false, true},
    {"no wait, no backup", "fill", 0, false, true, false, false, false},
};

TEST_F(AdsResumeTest, WhatAReturnShows) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Every row needs a new engine and fresh state before World, or loads and log lines of the
        // row before could count for this one.
        EndEngine();
        Fresh();
        World(row.unit, row.wait, row.backup, row.interReady);
        LeaveAndReturn();
        // Twelve seconds outlast both the 8 s wait and the 10 s latency of "late", so that row
        // also checks that an ad arriving after the wait is not shown.
        Seconds(12);
        EXPECT_TRUE(log.Contains("OnApplicationPause False"));
        EXPECT_EQ(Loads("AppOpenAd.Load"), row.appOpenLoaded ? 1 : 0);
        EXPECT_EQ(AppOpenShown(), row.appOpenShown);
        EXPECT_EQ(BackupAsked(), row.backupAsked);
        // Fails only if the toast is still up in a row without a backup; rows with one pass either
        // way.
        EXPECT_FALSE(Base::Ads::AdsToast::instance->IsShown() && !row.backupAsked)
            << "the toast is gone";
    }
}

TEST_F(AdsResumeTest, TheLoadingToastStaysForTheWholeWaitOfTwiceTimeToWaitOpenAd) {
    World("silent", 4, false, false);
    LeaveAndReturn();
    Frames(2);
    EXPECT_TRUE(log.Contains("AdsToast ShowLoading"));
    // With the two frames before it this stays just short of 2 x 4 = 8 s; the next 1.5 s go past
    // it.
    Seconds(7.8);
    EXPECT_FALSE(log.Contains("AdsToast HideLoading")) << "the load may still come";
    Seconds(1.5);
    EXPECT_TRUE(log.Contains("AdsToast HideLoading"));
    EXPECT_EQ(Reported(AdType::AppOpen), (std::vector<AdEvent>{LoadRequest, LoadTimeOut}));
    EXPECT_TRUE(log.Contains("[AdsManager] ShowAdOpen timeToWaitOpenAd: 8"));
}

TEST_F(AdsResumeTest, TheBannerAndRectangleComeBackOneFrameAfterTheBackupIsAsked) {
    World("error", 4, true, true);
    AdsManager::ShowMrec(BannerPos::LeftCenter, {24, 12});
    LeaveAndReturn();
    // The load fails at once; the wait runs out its 8 s.
    Seconds(7.9);
    EXPECT_TRUE(AdsManager::IsShowMrecRequest);
    int frames = 0;
    // Steps one frame at a time to stop on the very frame of the request, since the rectangle is
    // back one frame later. The cap of 60 turns a backup that never comes into a failure instead
    // of an endless loop.
    while (!BackupAsked() && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(BackupAsked());
    EXPECT_FALSE(AdsManager::IsShowMrecRequest) << "taken off for the interstitial";
    Frames(1);
    EXPECT_TRUE(AdsManager::IsShowMrecRequest);
    EXPECT_EQ(AdsManager::lastMrecPos, BannerPos::LeftCenter);
    EXPECT_EQ(AdsManager::lastOffsetPosition, (std::pair<int, int>{24, 12}));
    EXPECT_TRUE(log.Contains("[AdsManager] ShowAdOpen --> ShowBanner: False ShowMrec: True"));
}

TEST_F(AdsResumeTest, AReturnWhileTheResumeRunsStartsNoSecondOne) {
    World("error", 4, false, false);
    LeaveAndReturn();
    Seconds(2);
    ASSERT_TRUE(AdsManager::IsResuming());
    // The load failed after 0.25 s, but the resume holds on for its full 8 s, so this return at
    // about 2 s falls inside it.
    LeaveAndReturn();
    Seconds(2);
    EXPECT_EQ(std::count(admob->calls.begin(), admob->calls.end(), "DOShowAppOpen app_open"), 1);
    EXPECT_TRUE(log.Contains("[AdsManager] ShowAdOpen is running --> return"));
    // Brings the total to about 10 s, past the 8 s wait.
    Seconds(6);
    EXPECT_FALSE(AdsManager::IsResuming());
    // Once it is over, the next return runs again.
    LeaveAndReturn();
    Seconds(1);
    EXPECT_EQ(std::count(admob->calls.begin(), admob->calls.end(), "DOShowAppOpen app_open"), 2);
}

TEST_F(AdsResumeTest, ARidePausedFromItsPanelStaysPausedAfterTheOpeningAd) {
    World("fill", 4, false, false);
    engine::Time::SetTimeScale(0);  // the pause panel stopped the ride
    LeaveAndReturn();
    // The fill takes 0.5 s, so the ad is open by now and not yet closed. Load and show have to
    // advance although the time scale is 0.
    Seconds(1);
    ASSERT_EQ(Loads("AppOpenAd.Show"), 1);
    EXPECT_TRUE(engine::AudioListener::pause()) << "the ad pauses the sound";
    Seconds(3);
    EXPECT_TRUE(AppOpenShown());
    EXPECT_FALSE(AdsManager::IsAdPauseHeld());
    // The ad has to give back the time scale it found, here 0, and not simply set it to 1.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(engine::AudioListener::pause()) << "the ride's panel left the sound on";
}

TEST_F(AdsResumeTest, NoOpeningAdBeforeTheManagersStartOrRightAfterAnInterstitial) {
    World("fill", 4, true, true);
    AdsManager::IsInit = false;
    LeaveAndReturn();
    Seconds(3);
    EXPECT_TRUE(admob->calls.empty() || std::count(admob->calls.begin(), admob->calls.end(),
                                                   "DOShowAppOpen app_open") == 0);
    AdsManager::IsInit = true;
    // Reports a closed interstitial without showing one; the next return must then skip the
    // opening ad although the manager is started and the unit would fill.
    AdsManager::SetStatus(AdType::Inter, Close, "default", "default", AdMediation::ADMOB, "");
    Frames(1);
    LeaveAndReturn();
    Seconds(3);
    EXPECT_EQ(std::count(admob->calls.begin(), admob->calls.end(), "DOShowAppOpen app_open"), 0);
    // Nothing resets the count between the two halves, so zero covers both returns.
    EXPECT_EQ(Loads("AppOpenAd.Load"), 0);
}

}  // namespace resume
}  // namespace placement_test

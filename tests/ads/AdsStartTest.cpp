// The ads manager's start of each network, the AdMob backup start after another network's
// failed load, the resume's opening ad, and the template the game makes the manager from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsModule.h"
#include "ads/placements/PlacementsModule.h"
#include "ads/AdsToast.h"
#include "ads/AdvertyHelper.h"
#include "ads/IronHelper.h"
#include "ads/MaxHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiModule.h"
#include "tests/ads/TestAdmob.h"

namespace ads_start_test {

using Base::Ads::AdEvent;
using Base::Ads::AdMediation;
using Base::Ads::AdsManager;
using Base::Ads::AdType;
using Strings = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

// The manager's statics and the cached settings outlive a test, so the fixture clears both on the
// way in and on the way out. The engine is a member, so it already exists when the constructor
// body runs Reset and still exists when the destructor body does. The table tests call Reset again
// for each case, as the constructor runs only once per test.
class AdsStartTest : public testing::Test {
protected:
    AdsStartTest() { Reset(); }
    ~AdsStartTest() override { Reset(); }
    static void Reset() {
        AdsManager::ResetStatics();
        Base::Ads::AdsSettings::ResetCache();
    }
    Base::Ads::AdsSettings& Settings() { return *AdsManager::SettingsAds(); }

    // A manager with the adapters asked for, each on a child of its own as in the template.
    void Manager(bool iron, bool max, bool admob) {
        auto* root = engine::GameObject::Create("AdsManager");
        manager = root->AddComponent<AdsManager>();
        manager->isDebug = true;
        // An adapter that is not asked for leaves its slot on the manager null, which is how the
        // tests get a missing adapter.
        if (iron) manager->iron = engine::GameObject::Create("Iron", root->transform())->AddComponent<Base::Ads::IronHelper>();
        if (max) manager->max = engine::GameObject::Create("Max", root->transform())->AddComponent<Base::Ads::MaxHelper>();
        if (admob) {
            // The parameter hides the member of the same name, hence this->. The adapter is kept
            // twice: here with its test type, to read the recorded calls, and in the manager's
            // slot.
            this->admob = engine::GameObject::Create("Admob", root->transform())->AddComponent<ads_test::TestAdmob>();
            manager->admob = this->admob;
        }
    }
    void Frames(int n) { e.RunFrames(n, kFrame); }
    // Runs the manager's start as a coroutine and steps the engine until IsInit is set, for 120
    // frames (two seconds) at the most. Running out of frames is not reported here, so callers
    // check IsInit themselves. It goes through AdsManager::instance and not the member, so it also
    // works for a manager made from the template.
    void StartUp() {
        AdsManager::instance->StartCoroutine(AdsManager::DOInit(false));
        for (int i = 0; i < 120 && !AdsManager::IsInit; ++i) Frames(1);
    }

    engine::Engine e;
    engine::LogCapture log;
    AdsManager* manager = nullptr;
    ads_test::TestAdmob* admob = nullptr;
};

// AdMob's place in the list decides whether it loads: first gives "DOInit load", second plain
// "DOInit". The last case shows that the entry in front need not be a working network, as NONE
// ahead of AdMob also stops the load.
TEST_F(AdsStartTest, EachNetworkStartsInListOrderAndAMissingAdapterIsSkipped) {
    struct Case {
        const char* name;
        std::vector<AdMediation> networks;
        bool iron, max, admob;
        // Compared whole and in order, while each of the lines below need only appear somewhere in
        // the log.
        Strings admobCalls;
        Strings lines;
    } cases[] = {
        {"AdMob first loads once started", {AdMediation::ADMOB, AdMediation::IRON}, true, false, true,
         {"DOInit load"}, {"[AdsManager] Init ADMOB", "AdmobHelper Init TRUE --> AUTO LOAD", "[AdsManager] Init IRON"}},
        {"AdMob behind ironSource starts without loading", {AdMediation::IRON, AdMediation::ADMOB}, true, false, true,
         {"DOInit"}, {"AdmobHelper Init TRUE --> DON'T LOAD"}},
        {"MAX before AdMob", {AdMediation::MAX, AdMediation::ADMOB}, false, true, true, {"DOInit"},
         {"[AdsManager] Init MAX", "AdmobHelper Init TRUE --> DON'T LOAD"}},
        {"no adapters at all", {AdMediation::ADMOB, AdMediation::IRON, AdMediation::MAX}, false, false, false, {},
         {"[AdsManager] Init ADMOB: no adapter on the AdsManager, skipped",
          "[AdsManager] Init IRON: no adapter on the AdsManager, skipped",
          "[AdsManager] Init MAX: no adapter on the AdsManager, skipped"}},
        {"a network that is none", {AdMediation::NONE, AdMediation::ADMOB}, false, false, true, {"DOInit"},
         {"[AdsManager] Init NONE NOT SUPPORT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Settings().adsNetWork = c.networks;
        // The padding is part of the check: the adapters must end up with the trimmed "iron-key"
        // and "max-inter".
        Settings().ironAndroidAppKey = "  iron-key ";
        Settings().autoReLoadMax = 2;
        Settings().MAX_Android.interUnitId = " max-inter ";
        Manager(c.iron, c.max, c.admob);
        // Cleared after the manager is built, so the lines looked for come from the start alone.
        log.Clear();
        StartUp();
        EXPECT_TRUE(AdsManager::IsInit);
        if (c.admob) {
            EXPECT_EQ(admob->calls, c.admobCalls);
        }
        for (const std::string& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
        if (c.iron) {
            EXPECT_EQ(AdsManager::IRON()->appKey, "iron-key");
            EXPECT_EQ(AdsManager::IRON()->interReloadMax, 2);
            EXPECT_EQ(AdsManager::IRON()->bannerReloadMax, 2);
        }
        if (c.max) {
            EXPECT_EQ(AdsManager::MAX()->interId, "max-inter");
            EXPECT_EQ(AdsManager::MAX()->interReloadMax, 3);  // MAX keeps its own retry count
        }
        // Destroying the root at once takes the adapter children with it, so the next case's
        // manager does not meet this one. The pointer is cleared because Manager() assigns it only
        // when an AdMob adapter is asked for.
        engine::DestroyImmediate(manager->gameObject());
        admob = nullptr;
    }
}

TEST_F(AdsStartTest, TheStartEndsOnlyAfterAdmobsStartAndRunsOnce) {
    Settings().adsNetWork = {AdMediation::ADMOB};
    Manager(false, false, true);
    // With a start of 40 frames, the check after 30 frames falls before its end and the one after
    // 90 frames falls behind it.
    admob->startFrames = 40;
    manager->StartCoroutine(AdsManager::DOInit(false));
    Frames(30);
    EXPECT_FALSE(AdsManager::IsInit);
    Frames(60);
    EXPECT_TRUE(AdsManager::IsInit);
    manager->StartCoroutine(AdsManager::DOInit(true));  // already started: nothing more
    Frames(60);
    // A repeated AdMob start would add a further entry here. The banner request staying false
    // shows that the true passed to the second call had no effect either.
    EXPECT_EQ(admob->calls, (Strings{"DOInit load"}));
    EXPECT_FALSE(AdsManager::IsShowBannerRequest);
}

TEST_F(AdsStartTest, AnAdmobAdapterGoneDuringItsStartLetsTheStartEnd) {
    Settings().adsNetWork = {AdMediation::ADMOB, AdMediation::IRON};
    Manager(true, false, true);
    // Far longer than the 65 frames this test runs, so IsInit can become true only because the
    // start stops waiting once the adapter is gone.
    admob->startFrames = 1000;
    manager->StartCoroutine(AdsManager::DOInit(false));
    Frames(5);
    engine::Destroy(admob->gameObject());
    admob = nullptr;
    Frames(60);
    EXPECT_TRUE(AdsManager::IsInit);
    EXPECT_EQ(manager->admob, nullptr);
    EXPECT_FALSE(log.Contains("AdmobHelper Init"));
}

// A failed full-screen load from another network makes the manager start AdMob and set up one
// slot. useBackup covers the slot of the type that failed, useBackupRewardInter the rewarded
// interstitial. If the interstitial slot is already set up, the choice falls to the rewarded
// interstitial when that is allowed; otherwise nothing is left to set up and AdMob is not started
// at all.
TEST_F(AdsStartTest, AnotherNetworksFailedLoadStartsAdmobForTheSlotTheGameWillWant) {
    struct Case {
        const char* name;
        AdType type;
        AdMediation from;
        // interSetUp marks the interstitial slot as set up beforehand, admobListed puts AdMob in
        // the network list and startAnswer is what the test adapter's start reports. A false
        // answer leaves DOInit as the one call, with no set-up after it.
        bool useBackup, useBackupRewardInter, interSetUp, admobListed, startAnswer;
        Strings calls;
    } cases[] = {
        {"interstitial", AdType::Inter, AdMediation::IRON, true, false, false, true, true, {"DOInit", "SetUp Inter"}},
        {"rewarded", AdType::Reward, AdMediation::MAX, true, false, false, true, true, {"DOInit", "SetUp Reward"}},
        {"interstitial slot already set up", AdType::Inter, AdMediation::IRON, true, false, true, true, true, {}},
        {"then the rewarded interstitial", AdType::Inter, AdMediation::IRON, true, true, true, true, true,
         {"DOInit", "SetUp RewardInter"}},
        {"rewarded interstitial alone", AdType::AppOpen, AdMediation::IRON, false, true, false, true, true,
         {"DOInit", "SetUp RewardInter"}},
        {"backups off", AdType::Inter, AdMediation::IRON, false, false, false, true, true, {}},
        {"AdMob's own failure", AdType::Inter, AdMediation::ADMOB, true, true, false, true, true, {}},
        {"AdMob not in the list", AdType::Inter, AdMediation::IRON, true, true, false, false, true, {}},
        {"a banner is not full screen", AdType::Banner, AdMediation::IRON, true, true, false, true, true, {}},
        {"AdMob fails to start", AdType::Inter, AdMediation::IRON, true, false, false, true, false, {"DOInit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The adapter exists in every case and only the list changes, so the empty result of the
        // unlisted case comes from the list and not from a missing adapter.
        Settings().adsNetWork = c.admobListed ? std::vector{AdMediation::IRON, AdMediation::ADMOB}
                                              : std::vector{AdMediation::IRON};
        Manager(true, false, true);
        admob->startAnswer = c.startAnswer;
        admob->IsInitInter = c.interSetUp;
        AdsManager::GameConfig()->adUseBackup = c.useBackup;
        AdsManager::GameConfig()->adUseBackupRewardInter = c.useBackupRewardInter;
        // The manager's own start is never run in this test, so a DOInit among the calls comes
        // from the backup path.
        AdsManager::SetStatus(c.type, AdEvent::LoadNotAvaiable, "default", "default", c.from, "");
        Frames(10);
        EXPECT_EQ(admob->calls, c.calls);
        engine::DestroyImmediate(manager->gameObject());
        admob = nullptr;
    }
}

// An opening ad needs the manager started, a return to the foreground and no interstitial closed
// just before. If one of these fails, the line with the waiting time must not be logged at all.
TEST_F(AdsStartTest, BackFromTheBackgroundTheOpeningAdComesOnlyWhenDue) {
    struct Case {
        const char* name;
        bool started;
        bool paused;
        bool justClosed;  // an interstitial closed a moment ago
        bool interBackup;  // no opening ad, an interstitial in its place
        Strings calls;
        Strings lines, absent;
    } cases[] = {
        {"before the start", false, false, false, false, {}, {"OnApplicationPause False"},
         {"[AdsManager] ShowAdOpen timeToWaitOpenAd"}},
        {"going to the background", true, true, false, false, {}, {"OnApplicationPause True"},
         {"[AdsManager] ShowAdOpen timeToWaitOpenAd"}},
        {"back after the start", true, false, false, false, {"DOShowAppOpen app_open 10"},
         {"OnApplicationPause False", "[AdsManager] ShowAdOpen timeToWaitOpenAd: 10",
          "[AdsManager] DEFAULT ShowAdOpen adUseOpenBackup: False InterIsReady: False"},
         {"[AdsManager] ShowAdOpen --> ShowBanner"}},
        {"back from an interstitial", true, false, true, false, {}, {"isTimeToShowAdOpen:  False"},
         {"[AdsManager] ShowAdOpen timeToWaitOpenAd"}},
        {"an interstitial in its place", true, false, false, true, {"MrecHide"},
         {"[AdsManager] DEFAULT ShowAdOpen adUseOpenBackup: True InterIsReady: True",
          "[AdsManager] ShowAdOpen --> ShowBanner: True ShowMrec: False"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Manager(false, false, true);
        AdsManager::IsInit = c.started;
        if (c.justClosed) AdsManager::SetStatus(AdType::Inter, AdEvent::Close, "default", "default", AdMediation::ADMOB, "");
        if (c.interBackup) {
            // With a wait of 0, in place of the 10 seen in the plain case, no opening ad is
            // requested, and adUseOpenBackup lets the interstitial take its place. InterOnReady is
            // what makes that interstitial count as ready.
            AdsManager::GameConfig()->timeToWaitOpenAd = 0;
            AdsManager::GameConfig()->adUseOpenBackup = true;
            admob->InterOnReady({});
            AdsManager::IsShowBannerRequest = true;
        }
        if (!c.paused) e.SetApplicationPaused(true);  // away first, to come back
        Frames(2);
        // Cleared after going away, so "OnApplicationPause True" and whatever else leaving caused
        // cannot be taken for part of the return.
        admob->calls.clear();
        log.Clear();
        e.SetApplicationPaused(c.paused);
        Frames(10);
        EXPECT_EQ(admob->calls, c.calls);
        for (const std::string& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
        for (const std::string& line : c.absent) EXPECT_FALSE(log.Contains(line)) << line;
        if (c.interBackup) {
            EXPECT_TRUE(AdsManager::IsShowBannerRequest);  // the banner is asked for again
        }
        if (c.paused) e.SetApplicationPaused(false);
        engine::DestroyImmediate(manager->gameObject());
        admob = nullptr;
    }
}

TEST_F(AdsStartTest, WithoutTheAdmobAdapterAResumeShowsNoLoadingToast) {
    Manager(true, false, false);
    auto* toast = engine::GameObject::Create("AdsToast")->AddComponent<Base::Ads::AdsToast>();
    toast->content = engine::GameObject::Create("Content", toast->transform());
    toast->content->SetActive(false);
    AdsManager::IsInit = true;
    e.SetApplicationPaused(true);
    e.SetApplicationPaused(false);
    // Looked at after each frame, since a toast that came up and vanished within the ten frames
    // would escape a single check at the end.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_FALSE(toast->IsShown());
    }
    // Shows that the resume did get as far as the opening ad, so the hidden toast is not just a
    // resume that was ignored.
    EXPECT_TRUE(log.Contains("[AdsManager] DEFAULT ShowAdOpen adUseOpenBackup: False InterIsReady: False"));
}

TEST_F(AdsStartTest, RectangleRequestsReachTheRectangleNetwork) {
    Manager(false, true, true);
    struct Case {
        AdMediation useMRec;
        Strings admobCalls;
        // The request to MAX is seen through its status: ShowNotAvailable means it was asked with
        // no rectangle to show, None that it was not asked. The status is put back to None for
        // each case because one manager serves them all.
        AdEvent maxRectangle;
    } cases[] = {{AdMediation::ADMOB, {"MrecShow default", "MrecHide"}, AdEvent::None},
                 {AdMediation::IRON, {"MrecShow default", "MrecHide"}, AdEvent::None},  // any other: AdMob
                 {AdMediation::MAX, {}, AdEvent::ShowNotAvailable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Base::Ads::ToString(c.useMRec)));
        Settings().useMRec = c.useMRec;
        admob->calls.clear();
        AdsManager::MAX()->rectangleStatus = AdEvent::None;
        AdsManager::ShowMrec(Base::Ads::BannerPos::LeftCenter, {24, 22});
        AdsManager::HideMrec();
        EXPECT_EQ(admob->calls, c.admobCalls);
        EXPECT_EQ(AdsManager::MAX()->StatusRectangle(), c.maxRectangle);
    }
}

TEST_F(AdsStartTest, TheTemplateHoldsTheAdaptersAndTheToastAndOutlivesTheScene) {
    // A function-local static, so the components are registered once per process even if the test
    // is repeated.
    static const bool registered = [] {
        engine::RegisterUiComponents();
        RegisterAdsComponents();
        RegisterAdsPlacementComponents();  // the rectangle and app-open placements beside the adapters
        return true;
    }();
    (void)registered;
    // Manager() is not used here: CheckInstance makes the manager, and the fixture's own pointers
    // stay null. The ASSERTs stop the test before later lines dereference a null pointer.
    ASSERT_TRUE(AdsManager::CheckInstance());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_NE(AdsManager::IRON(), nullptr);
    ASSERT_NE(AdsManager::MAX(), nullptr);
    ASSERT_NE(AdsManager::ADMOB(), nullptr);
    ASSERT_NE(Base::Ads::AdsToast::instance, nullptr);
    EXPECT_EQ(AdsManager::instance->adsToast.get(), Base::Ads::AdsToast::instance);
    EXPECT_FALSE(Base::Ads::AdsToast::instance->IsShown());
    ASSERT_NE(Base::Ads::AdvertyHelper::instance, nullptr);  // the in-game ads step of the start
    EXPECT_EQ(Base::Ads::AdvertyHelper::instance->transform()->parent(), AdsManager::instance->transform());
    EXPECT_EQ(AdsManager::instance->gameObject()->scene(), engine::SceneManager::dontDestroyOnLoadScene());
    Base::Ads::AdsToast::ShowNotice("Thanks for watching video...!", 1.5f);
    EXPECT_TRUE(Base::Ads::AdsToast::instance->IsShown());
    // The start with the shipped settings: AdMob started and loading, ironSource read.
    StartUp();
    EXPECT_TRUE(AdsManager::IsInit);
    EXPECT_TRUE(log.Contains("AdmobHelper Init TRUE --> AUTO LOAD"));
    // An adapter destroyed on its own leaves its slot.
    engine::Destroy(AdsManager::IRON()->gameObject());
    Frames(1);
    EXPECT_EQ(AdsManager::instance->iron, nullptr);
}

}  // namespace ads_start_test

// The ironSource and MAX adapters: what they read at their start, their answers to show
// requests, the ironSource banner that only asks to load and the MAX rectangle that is never
// there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdvertyHelper.h"
#include "ads/IronHelper.h"
#include "ads/MaxHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "tests/services/ServiceWorld.h"
#include "tests/support/TempFolder.h"

namespace ads_adapters_test {

using Base::Ads::AdEvent;
using Base::Ads::AdMediation;
using Base::Ads::AdsManager;
using Base::Ads::AdType;
using Base::Ads::BannerPos;

// One status report as the manager's hook hands it over, type first. The callers' answers further
// down are pairs the other way round, event first, so the two lists cannot be compared directly.
struct Heard {
    AdType type;
    AdEvent event;
    bool operator==(const Heard&) const = default;
};
using HeardList = std::vector<Heard>;

class AdsAdaptersTest : public testing::Test {
protected:
    // The manager's state is static and outlives a test, so it is reset before the engine and the
    // new manager are built. Both adapters hang under the manager's object and are assigned by
    // hand, which is what lets the static calls of AdsManager reach them.
    AdsAdaptersTest() {
        AdsManager::ResetStatics();
        world.Engine();
        auto* root = engine::GameObject::Create("AdsManager");
        manager = root->AddComponent<AdsManager>();
        manager->isDebug = true;
        iron = engine::GameObject::Create("IronHelper", root->transform())->AddComponent<Base::Ads::IronHelper>();
        max = engine::GameObject::Create("MaxHelper", root->transform())->AddComponent<Base::Ads::MaxHelper>();
        manager->iron = iron;
        manager->max = max;
        AdsManager::OnStateChanged = [this](AdType t, AdEvent ev, const std::string&, const std::string&) {
            heard.push_back({t, ev});
        };
    }
    // The platform is process-wide and the first case ends on macOS, so it goes back to Other here
    // for whichever test runs next.
    ~AdsAdaptersTest() override {
        AdsManager::ResetStatics();
        engine::PlatformInfo::Set(engine::Platform::Other);
    }
    // Hands out the shared settings record, not a copy. A change must therefore be made before the
    // Init or request that reads it. The pointer is not checked, so the record has to be loadable
    // when this is called; the failed-start case, which takes the record away, does without it.
    Base::Ads::AdsSettings& Settings() { return *AdsManager::SettingsAds(); }
    void Frames(int n) { world.Frames(n); }

    servicetest::ServiceWorld world;
    engine::LogCapture log;
    AdsManager* manager = nullptr;
    Base::Ads::IronHelper* iron = nullptr;
    Base::Ads::MaxHelper* max = nullptr;
    HeardList heard;
};

TEST_F(AdsAdaptersTest, EachAdapterReadsTheIdsOfItsPlatform) {
    // The stray spaces and the tab are deliberate: the ids must come out trimmed, so "
    // android-key\t" is expected as "android-key" and " a-banner" as "a-banner".
    Settings().ironAndroidAppKey = " android-key\t";
    Settings().ironIOSAppKey = "ios-key ";
    // Zero differs from the three retries expected of MAX at the end, so those checks can tell a
    // limit read from the settings from one the adapter keeps itself.
    Settings().autoReLoadMax = 0;
    Settings().MAX_Android = {" a-banner", "a-inter ", "a-reward", "a-open", "a-mrec"};
    Settings().MAX_iOS = {"i-banner", "i-inter", "i-reward", "i-open", "i-mrec"};
    struct Case {
        engine::Platform platform;
        const char* appKey;  // ironSource takes its iOS key on iOS players only
        const char* prefix;  // MAX takes its iOS ids on iOS and macOS
    } cases[] = {{engine::Platform::Other, "android-key", "a-"},
                 {engine::Platform::Android, "android-key", "a-"},
                 {engine::Platform::iOS, "ios-key", "i-"},
                 {engine::Platform::macOS, "android-key", "i-"}};
    // The same two adapters are started again for each platform, so a later Init has to replace
    // the ids of the one before. From iOS to macOS the ironSource key must change back to
    // "android-key" while the MAX ids stay with "i-".
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        engine::PlatformInfo::Set(c.platform);
        iron->Init(false);
        max->Init(false);
        EXPECT_EQ(iron->appKey, c.appKey);
        EXPECT_EQ(max->bannerId, std::string(c.prefix) + "banner");
        EXPECT_EQ(max->interId, std::string(c.prefix) + "inter");
        EXPECT_EQ(max->rewardId, std::string(c.prefix) + "reward");
        EXPECT_EQ(max->appOpenUnitId, std::string(c.prefix) + "open");
        EXPECT_EQ(max->mrecUnitId, std::string(c.prefix) + "mrec");
    }
    // ironSource retries as the settings say; MAX keeps its own three.
    EXPECT_EQ(iron->rewardReloadMax, 0);
    EXPECT_EQ(iron->interReloadMax, 0);
    EXPECT_EQ(iron->bannerReloadMax, 0);
    EXPECT_EQ(max->interReloadMax, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Each row wraps one adapter's show method in the same signature, so one loop can put all four
// through the same checks. Only MAX has been started here; ironSource has to answer even without
// its Init.
TEST_F(AdsAdaptersTest, EveryShowIsAnsweredAsFailedWithinTheFrameAndLeavesTheSlotAlone) {
    max->Init(false);  // the shipped settings have no MAX ids
    struct Case {
        const char* name;
        std::function<void(Base::Ads::AdCallback)> show;
        AdType type;
        const char* line;  // an error the request logs, or null
    } cases[] = {
        {"ironSource interstitial", [this](auto cb) { iron->ShowInterstitial(cb, "Retry", "level_3"); }, AdType::Inter,
         nullptr},
        {"ironSource rewarded", [this](auto cb) { iron->ShowVideoRewarded(cb, "Revive", "level_3"); }, AdType::Reward,
         nullptr},
        {"MAX interstitial", [this](auto cb) { max->ShowInterstitial(cb, "Retry", "level_3"); }, AdType::Inter,
         "MAX Inter Id is NULL or EMPTY --> return"},
        {"MAX rewarded", [this](auto cb) { max->ShowVideoRewarded(cb, "Revive", "level_3"); }, AdType::Reward,
         "MAX Reward Id is NULL or EMPTY --> return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each row, otherwise an error line or a report left by the
        // previous row could satisfy or spoil the checks.
        log.Clear();
        heard.clear();
        std::vector<std::pair<AdEvent, AdType>> answers;
        c.show([&](AdEvent ev, AdType t) { answers.push_back({ev, t}); });
        // At once, before any frame has run.
        EXPECT_EQ(answers, (std::vector<std::pair<AdEvent, AdType>>{{AdEvent::ShowFailed, c.type}}));
        if (c.line) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
        }
        c.show(nullptr);  // an empty callback is allowed
        Frames(3);
        // The callback stays alive through the three frames, so a second, late answer would be
        // counted here. The request with the empty callback must not add one either.
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_TRUE(heard.empty());  // no status report for a show
    }
    // A refused request must not move the slot's status, or later readiness checks would see a
    // load or show that never took place.
    EXPECT_EQ(iron->StatusInter(), AdEvent::None);
    EXPECT_EQ(max->StatusInter(), AdEvent::None);
    // The placement is recorded although the request was refused for its missing id.
    EXPECT_EQ(max->interPlacemenetName, "Retry");
    EXPECT_EQ(max->rewardPlacementName, "Revive");
    EXPECT_EQ(iron->rewardPlacementName, "default");  // ironSource does not record its rewarded requests
    EXPECT_FALSE(AdsManager::InterIsReady());
    EXPECT_FALSE(AdsManager::RewardIsReady());
}

TEST_F(AdsAdaptersTest, TheIronSourceBannerOnlyEverAsksToLoad) {
    Settings().useBanner = AdMediation::IRON;
    iron->Init(false);
    AdsManager::InitBanner();
    Frames(2);
    EXPECT_EQ(iron->StatusBanner(), AdEvent::LoadRequest);
    EXPECT_EQ(heard, (HeardList{{AdType::Banner, AdEvent::LoadRequest}}));
    EXPECT_TRUE(log.Contains("IRON BannerInit  bannerPosition: BottomCenter"));
    // 600 frames of 1/60 s are ten seconds, long enough for a late answer or a timed retry to show
    // itself.
    Frames(600);
    EXPECT_EQ(iron->StatusBanner(), AdEvent::LoadRequest);  // nothing ever comes
    // A failed load is tried once more, and only once.
    iron->OnBannerAdLoadFailed();
    // The failures are raised by hand because no answer comes by itself. The first one brings a
    // new LoadRequest, the second does not, so the list ends on LoadNotAvaiable. It still begins
    // with the request made by InitBanner, as it is not cleared in between.
    iron->OnBannerAdLoadFailed();
    Frames(2);
    EXPECT_EQ(heard, (HeardList{{AdType::Banner, AdEvent::LoadRequest},
                                {AdType::Banner, AdEvent::LoadNotAvaiable},
                                {AdType::Banner, AdEvent::LoadRequest},
                                {AdType::Banner, AdEvent::LoadNotAvaiable}}));
    // Moving it destroys it, stores the place and starts it again 1.5 s later.
    iron->BannerPosition(BannerPos::TopCenter);
    // The old banner is gone as soon as the call returns; only the new start is delayed.
    EXPECT_FALSE(iron->BannerIsInit);
    EXPECT_EQ(Settings().bannerPosition, BannerPos::TopCenter);
    EXPECT_TRUE(log.Contains("IRON BannerShow  bannerPosition: BottomCenter --> TopCenter"));
    // 1.5 s are 90 frames. After 80 (about 1.33 s) the new start must not have happened; 20 more
    // make 100 (about 1.67 s), by which time it must have.
    Frames(80);
    EXPECT_FALSE(log.Contains("IRON BannerInit  bannerPosition: TopCenter"));
    Frames(20);
    EXPECT_TRUE(log.Contains("IRON BannerInit  bannerPosition: TopCenter"));
    // The restart asks for a load again even though the retry was already used up before the move.
    EXPECT_EQ(iron->StatusBanner(), AdEvent::LoadRequest);
}

TEST_F(AdsAdaptersTest, AnAdFreePlayersIronSourceBannerIsNotEvenAskedFor) {
    Settings().useBanner = AdMediation::IRON;
    // The flag has to be set before InitBanner. The status then stays None, where the case above
    // reaches LoadRequest, so the request ends before the adapter records anything.
    AdsManager::UserData()->SetIsRemovedAds(true);
    AdsManager::InitBanner();
    Frames(2);
    EXPECT_EQ(iron->StatusBanner(), AdEvent::None);
}

// The two rows differ by one report: with an id the adapter first asks for a load, without one it
// goes straight to the show request. Both end on ShowNotAvailable.
TEST_F(AdsAdaptersTest, TheMaxRectangleIsAskedForAndNeverThere) {
    Settings().useMRec = AdMediation::MAX;
    struct Case {
        const char* mrecId;
        HeardList heard;
        const char* line;
    } cases[] = {
        {"", {{AdType::Mrec, AdEvent::ShowRequest}, {AdType::Mrec, AdEvent::ShowNotAvailable}}, "MAX MRec Id is NULL or EMPTY"},
        {"mrec-1",
         {{AdType::Mrec, AdEvent::LoadRequest}, {AdType::Mrec, AdEvent::ShowRequest}, {AdType::Mrec, AdEvent::ShowNotAvailable}},
         "MAX MRec: mrec-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mrecId);
        max->mrecUnitId = c.mrecId;
        // The status and the init flag are put back by hand, because both rows use the same
        // adapter and the second must look like a first request.
        max->rectangleStatus = AdEvent::None;
        max->MRecIsInit = false;
        heard.clear();
        log.Clear();
        AdsManager::ShowMrec(BannerPos::LeftCenter, {24, 22});
        Frames(2);
        EXPECT_EQ(heard, c.heard);
        EXPECT_TRUE(log.Contains(c.line));
        // The manager remembers that a rectangle is wanted even though none could be shown, until
        // HideMrec takes the wish back.
        EXPECT_TRUE(AdsManager::IsShowMrecRequest);
        AdsManager::HideMrec();
        EXPECT_FALSE(AdsManager::IsShowMrecRequest);
    }
}

TEST_F(AdsAdaptersTest, AFailedStartIsLoggedAndReportedToAnalytics) {
    Base::FirebaseManager::AnalyticStatus = Base::FirebaseStatus::Initialized;
    world.Service();
    Frames(1);
    testsupport::TempFolder empty;  // no settings record
    // Two steps are needed to make the settings unavailable: the resource root points to an empty
    // folder, and the cache is dropped so that a record loaded earlier is not handed out instead.
    engine::Resources::SetRoot(empty.path());
    Base::Ads::AdsSettings::ResetCache();
    iron->Init(false);
    max->Init(false);
    Frames(3);
    // The real assets come back before the first check, since a failing ASSERT leaves the test at
    // once and the root would stay on the temporary folder. The second cache reset makes the next
    // lookup load afresh.
    engine::Resources::SetRoot(KS_SOURCE_DIR "/assets");
    Base::Ads::AdsSettings::ResetCache();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "IRON Init: AdsSettings NULL"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MAX Init: AdsSettings NULL"));
    const auto events = world.Logged("firebase", "logEvent");
    std::vector<engine::Json> failures;
    // Other events may be in the log as well, so only the failure events are picked out before
    // counting.
    for (const auto& event : events)
        if (event["name"] == "ad_init_exception") failures.push_back(event);
    ASSERT_EQ(failures.size(), 1u);  // ironSource reports its failed start; MAX only logs it
    ASSERT_EQ(failures[0]["params"].size(), 2u);
    EXPECT_EQ(failures[0]["params"][0]["name"], "errordescription");  // as the analytics wrapper names it
    EXPECT_EQ(failures[0]["params"][1]["name"], "mediation");
    EXPECT_EQ(failures[0]["params"][1]["value"], "IRON");
    EXPECT_EQ(iron->appKey, "UnSupport");
}

// Built without the fixture because it needs a start with no ad network. With adsNetWork empty, no
// adapter's start can hold DOInit up, which leaves the save data as the thing it waits for.
TEST(InGameAdsStepTest, TheStartWaitsForTheSaveDataOnlyWhileAStarterIsThere) {
    AdsManager::ResetStatics();
    servicetest::ServiceWorld world;
    world.Engine();
    AdsManager::SettingsAds()->adsNetWork = {};
    auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    auto* starter = engine::GameObject::Create("Adverty")->AddComponent<Base::Ads::AdvertyHelper>();
    ASSERT_EQ(Base::Ads::AdvertyHelper::instance, starter);
    // The data manager is there but has not loaded the save data yet.
    auto* data = engine::GameObject::Create("DataManager");
    // The object is inactive while the component is added, so loadOnStart is already false when
    // activation lets the component start. Otherwise it could load the save data itself and the
    // wait would not be seen.
    data->SetActive(false);
    data->AddComponent<DataManager>()->loadOnStart = false;
    data->SetActive(true);
    manager->StartCoroutine(AdsManager::DOInit(false));
    // One second of frames passes without the start finishing; once the data is loaded, half a
    // second is enough.
    world.Frames(60);
    EXPECT_FALSE(AdsManager::IsInit);  // the save data is not loaded yet
    world.Run(DataManager::DOLoad());
    world.Frames(30);
    EXPECT_TRUE(AdsManager::IsInit);
    EXPECT_FALSE(Base::Ads::AdvertyHelper::IsInit);  // the in-game ads SDK is never started
    AdsManager::ResetStatics();
}

}  // namespace ads_adapters_test

// The AdMob adapter's walk over its unit ids and its retries, on the frames' clock: which id
// each load asks for and when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ads/AdmobWorld.h"

namespace admob_rotation_test {

using namespace admob_test;
using enum Base::Ads::AdEvent;
using enum Base::Ads::AdType;

struct Load {
    std::string unit;
    double time;
};

// The loads of a kind the stand-in saw ("InterstitialAd.Load", "BannerView.LoadAd", ...).
std::vector<Load> Loads(const std::string& name) {
    std::vector<Load> loads;
    for (const auto& r : sdk::AdsStandIn::Current().log().Records())
        if (r.type == "call" && r.name == name) loads.push_back({r.unit, r.time});
    return loads;
}
std::vector<std::string> Units(const std::vector<Load>& loads) {
    std::vector<std::string> units;
    for (const auto& l : loads) units.push_back(l.unit);
    return units;
}

std::string Failing(const std::vector<std::string>& ids, const char* outcome = "error") {
    engine::Json j;
    // The failure comes 0.1 s after the request, and a retry is counted from the failure. Expected
    // gaps between loads are therefore the delay plus 0.1.
    for (const auto& id : ids) j["units"][id] = {{"load", {{"outcome", outcome}, {"latency", 0.1}}}};
    return j.dump();
}

Base::Ads::AdsSettings& Settings() { return *AdsManager::SettingsAds(); }

// The loads fall at about 0, 5.1, 15.2 and 30.3 s, and the last fails at 30.4. Running for 60 s
// leaves a long silence in which an unwanted fifth load would show. The fourth load also proves
// that the walk wraps from the last id to the first.
TEST(AdmobRotation, FailedLoadsWalkTheIdsAfterFiveTenAndFifteenSecondsThenStop) {
    AdmobWorld w(Failing({"a", "b", "c"}));
    Settings().ADMOB_Android.interIds = {"a", "b", "c"};
    w.admob->InterInit();
    w.Seconds(60);
    const auto loads = Loads("InterstitialAd.Load");
    // An ASSERT, because the loop below indexes four loads and must not run on a shorter list.
    ASSERT_EQ(Units(loads), (std::vector<std::string>{"a", "b", "c", "a"}));
    const double gaps[] = {5, 10, 15};
    // The tolerance of 0.05 s absorbs the frames' steps, since a due retry is only noticed on a
    // frame.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(loads[i + 1].time - loads[i].time, 0.1 + gaps[i], 0.05) << i;
    EXPECT_EQ(w.admob->interReloadCount, 3);  // the maximum: no more automatic retries
    EXPECT_EQ(w.Reported(Inter), (std::vector<Heard>{{LoadRequest, Inter}, {LoadNotAvaiable, Inter},
                                                     {LoadRequest, Inter}, {LoadNotAvaiable, Inter},
                                                     {LoadRequest, Inter}, {LoadNotAvaiable, Inter},
                                                     {LoadRequest, Inter}, {LoadNotAvaiable, Inter}}));
}

TEST(AdmobRotation, AFailedLoadWithoutAnErrorMovesOnAsWell) {
    AdmobWorld w(Failing({"a"}, "noAdNoError"));
    Settings().ADMOB_Android.rewardIds = {"a", "b"};
    w.admob->RewardInit();
    // The retry is due at about 5.1 s, which leaves the second id time to fill before the check.
    w.Seconds(6);
    EXPECT_EQ(Units(Loads("RewardedAd.Load")), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(w.admob->RewardIsReady());
    EXPECT_EQ(w.admob->rewardReloadCount, 0);  // a load that filled starts the count afresh
}

// Each slot is brought to its second id by one failure, then shown. The reload after the show must
// ask for the first id again and not stay on the one that filled.
TEST(AdmobRotation, AShowSendsEachSlotBackToItsFirstId) {
    struct Case {
        const char* name;
        AdType slot;
        const char* load;
    } cases[] = {{"interstitial closed", Inter, "InterstitialAd.Load"},
                 {"rewarded earned and closed", Reward, "RewardedAd.Load"},
                 {"rewarded interstitial closed", RewardInter, "RewardedInterstitialAd.Load"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdmobWorld w(Failing({"a"}));
        Settings().ADMOB_Android.interIds = Settings().ADMOB_Android.rewardIds =
            Settings().ADMOB_Android.rewardInterIds = {"a", "b"};
        w.admob->SetUp(c.slot);
        // The first retry comes after 5 s for two of the slots but after 15 s for the rewarded
        // interstitial, so its second id is asked at about 15.1 s and needs the longer wait.
        w.Seconds(c.slot == RewardInter ? 17 : 6);  // a fails, b fills after the first retry
        ASSERT_TRUE(w.admob->IsReady(c.slot));
        w.admob->Show(c.slot, w.Caller(), "P", "I");
        w.Seconds(10);  // shown, rewarded after 5 s, closed after 6 s, reloaded
        // The last "a" fails once more, but its own retry is at least 5 s away. With the close at
        // about 6 s that falls beyond the 10 s run, so no fourth load appears.
        EXPECT_EQ(Units(Loads(c.load)), (std::vector<std::string>{"a", "b", "a"}));
        EXPECT_TRUE(AdmobWorld::GameRunning());
    }
}

// The loads fall at about 0, 15.1, 45.2 and 90.3 s, so 120 s covers the three retries and a quiet
// stretch after them. With a single id the walk wraps onto the same one each time.
TEST(AdmobRotation, TheRewardedInterstitialRetriesAfterFifteenThirtyAndFortyFiveSeconds) {
    AdmobWorld w(Failing({"a"}));
    Settings().ADMOB_Android.rewardInterIds = {"a"};
    w.admob->RewardInterInit();
    w.Seconds(120);
    const auto loads = Loads("RewardedInterstitialAd.Load");
    ASSERT_EQ(loads.size(), 4u);
    const double gaps[] = {15, 30, 45};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(loads[i + 1].time - loads[i].time, 0.1 + gaps[i], 0.05) << i;
}

// The first load and three retries make four requests, alternating between the two ids.
TEST(AdmobRotation, TheBannerMovesOnAtEveryFailureAndGetsItsRetriesOncePerRun) {
    AdmobWorld w(Failing({"a", "b"}));
    Settings().ADMOB_Android.bannerIds = {"a", "b"};
    // The banner needs a started SDK, unlike the full-screen slots, which the tests above set up
    // without one.
    w.Start(false, 1);
    w.admob->BannerInit();
    w.Seconds(60);
    EXPECT_EQ(Units(Loads("BannerView.LoadAd")), (std::vector<std::string>{"a", "b", "a", "b"}));
    w.admob->BannerInit();  // a new set-up does not give the banner new retries
    w.Seconds(60);
    // Four loads from before plus the one that the new set-up asks for. It fails too, and with the
    // retries used up nothing follows in the second minute.
    EXPECT_EQ(Loads("BannerView.LoadAd").size(), 5u);
}

TEST(AdmobRotation, ABannerPaidEventSendsItBackToItsFirstId) {
    AdmobWorld w(Failing({"a"}));
    Settings().ADMOB_Android.bannerIds = {"a", "b"};
    AdsManager::IsShowBannerRequest = true;  // paid while on screen
    w.Start(false, 1);
    w.admob->BannerInit();
    w.Seconds(7);  // a failed; b loaded, shown and paid
    // The load that filled was for the second id, at index 1. The paid event has put the index
    // back to 0 although no new load has been asked yet.
    EXPECT_EQ(w.admob->adBannerAdUnitIdIndex, 0);
    EXPECT_EQ(w.admob->StatusBanner(), ShowSuccess);
    // Loads by hand, so that the log shows which id the reset index really leads to.
    w.admob->BannerLoad();
    EXPECT_EQ(Units(Loads("BannerView.LoadAd")), (std::vector<std::string>{"a", "b", "a"}));
}

// The configured lists are emptied so that the expected ids cannot have come from them. The log is
// read without running a frame, which means each set-up must ask for its load at once.
TEST(AdmobRotation, WithTestIdsEverySlotLoadsGooglesTestIdEvenWithNoIdsConfigured) {
    AdmobWorld w;
    Base::Ads::AdsSettings& s = Settings();
    s.useAdmobTestAdUnitId = true;
    s.ADMOB_Android.interIds = s.ADMOB_Android.rewardIds = s.ADMOB_Android.rewardInterIds =
        s.ADMOB_Android.bannerIds = {};
    // Started without loading the slots, so each list below holds just the one load of its own
    // set-up call.
    w.Start(false, 1);
    w.admob->InterInit();
    w.admob->RewardInit();
    w.admob->RewardInterInit();
    w.admob->BannerInit();
    EXPECT_EQ(Units(Loads("InterstitialAd.Load")), std::vector<std::string>{"ca-app-pub-3940256099942544/1033173712"});
    EXPECT_EQ(Units(Loads("RewardedAd.Load")), std::vector<std::string>{"ca-app-pub-3940256099942544/5224354917"});
    EXPECT_EQ(Units(Loads("RewardedInterstitialAd.Load")),
              std::vector<std::string>{"ca-app-pub-3940256099942544/5354046379"});
    EXPECT_EQ(Units(Loads("BannerView.LoadAd")), std::vector<std::string>{"ca-app-pub-3940256099942544/6300978111"});
}

TEST(AdmobRotation, AnEmptyIdListLoadsNothingAndSaysSo) {
    AdmobWorld w;
    w.manager->isDebug = true;
    Settings().ADMOB_Android.interIds = {};
    w.admob->InterInit();
    w.Seconds(1);
    EXPECT_TRUE(Loads("InterstitialAd.Load").empty());
    EXPECT_TRUE(w.log.Contains("ADMOB InterstitialAd UnitId NULL or Empty --> return"));
    // The refusal comes before the slot's status changes, so it does not look as if a load were
    // pending.
    EXPECT_EQ(w.admob->StatusInter(), None);
}

TEST(AdmobRotation, NoLoadIsAskedWhileTheConsentRefusesAds) {
    AdmobWorld w;
    AdsManager::CanRequestAds = [] { return false; };
    w.admob->InterInit();
    w.admob->RewardInit();
    w.admob->RewardInterInit();
    // Set by hand because a start would itself be refused by the consent. Without it BannerInit
    // would stop at the missing start and not reach the consent check whose warning is expected
    // below.
    w.admob->isInit = true;
    w.admob->BannerInit();
    w.Seconds(1);
    EXPECT_EQ(w.LoadCalls(), 0);
    for (const char* line : {"ADMOB InterstitialAd CanRequestAds: FALSE --> return",
                             "ADMOB RewardedAd CanRequestAds: FALSE --> return",
                             "ADMOB RewardedInterstitialAd CanRequestAds: FALSE --> return",
                             "ADMOB BannerAd CanRequestAds: FALSE --> return"})
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, line)) << line;
    EXPECT_TRUE(w.reports.empty());  // no LoadRequest left behind
}

TEST(AdmobRotation, ASecondStartWhileTheFirstIsUnderWayAnswersFalseAndStartsNothing) {
    AdmobWorld w;
    w.admob->StartCoroutine(w.admob->DOInit([&](bool ok) { w.started.push_back(ok); }, false));
    w.admob->StartCoroutine(w.admob->DOInit([&](bool ok) { w.started.push_back(ok); }, false));
    // Both coroutines run up to their first wait inside StartCoroutine. The second finds the first
    // under way and answers at once, so its false arrives ahead of the first one's true.
    EXPECT_EQ(w.started, std::vector<bool>{false});
    w.Seconds(1);
    EXPECT_EQ(w.started, (std::vector<bool>{false, true}));
    EXPECT_EQ(w.Calls("MobileAds.Initialize").size(), 1u);
    // Once started, a start answers at once and, asked to, loads the two slots.
    w.admob->StartCoroutine(w.admob->DOInit([&](bool ok) { w.started.push_back(ok); }, true));
    // Checked before a frame runs: a finished start has nothing to wait for.
    EXPECT_EQ(w.started.back(), true);
    // The slots are loaded one after the other. At 0.6 s only the interstitial has been asked for,
    // and at 1.1 s the rewarded ad has been as well.
    w.Seconds(0.6);
    EXPECT_EQ(w.Calls("InterstitialAd.Load").size(), 1u);
    EXPECT_TRUE(w.Calls("RewardedAd.Load").empty());
    w.Seconds(0.5);
    EXPECT_EQ(w.Calls("RewardedAd.Load").size(), 1u);
}

TEST(AdmobRotation, ALoadAskedWhileTheSlotsAdIsShownLeavesItAlone) {
    // A start asked to load the slots again (every request starts the manager) finds the ad up.
    AdmobWorld w;
    w.manager->isDebug = true;
    // Two seconds, because the rewarded slot loads later than the interstitial and must be ready
    // before the show.
    w.Start(true, 2);
    ASSERT_TRUE(w.admob->RewardIsReady());
    w.admob->Show(Reward, w.Caller(), "P", "I");
    w.Seconds(1);
    // Without an ad on screen the set-up below would be an ordinary load and the test would prove
    // nothing, hence the ASSERT.
    ASSERT_NE(sdk::AdsStandIn::Current().showing(), nullptr);
    w.admob->RewardInit();
    // Long enough for the ad to give its reward, close and be reloaded. The caller must still hear
    // its own two events, undisturbed by the set-up in between.
    w.Seconds(8);
    EXPECT_EQ(w.heard, (std::vector<Heard>{{Show, Reward}, {ShowSuccess, Reward}}));
    EXPECT_EQ(Loads("RewardedAd.Load").size(), 2u);  // the first and the one after closing
    EXPECT_TRUE(w.log.Contains("ADMOB RewardedAd is showing --> return"));
}

// The caller is not remembered for later: even when the load it caused has filled, no ad is shown
// to it and no event reaches it.
TEST(AdmobRotation, AShowOnASlotNotSetUpStartsItsLoadAndAnswersNothing) {
    AdmobWorld w;
    w.admob->Show(Reward, w.Caller(), "P", "I");
    w.Seconds(2);
    EXPECT_TRUE(w.heard.empty());
    EXPECT_EQ(w.Calls("RewardedAd.Load").size(), 1u);
    EXPECT_TRUE(w.admob->RewardIsReady());
}

TEST(AdmobRotation, ANoAdAnswerOfEachSlot) {
    // Interstitials say LoadNotAvaiable, rewarded kinds ShowNotAvailable, and each reloads.
    AdmobWorld w(R"({"default": {"load": {"outcome": "noAnswer"}}})");
    for (AdType slot : {Inter, Reward, RewardInter}) w.admob->SetUp(slot);
    // The loads from the set-up are still unanswered, so no slot is ready. Each show answers its
    // caller at once, in the order of the calls, and asks for a fresh load: 3 loads from the
    // set-up and 3 from here make the 6 below.
    for (AdType slot : {Inter, Reward, RewardInter}) w.admob->Show(slot, w.Caller(), "P", "I");
    EXPECT_EQ(w.heard, (std::vector<Heard>{{LoadNotAvaiable, Inter}, {ShowNotAvailable, Reward},
                                           {ShowNotAvailable, RewardInter}}));
    EXPECT_EQ(w.LoadCalls(), 6);
}

TEST(AdmobRotation, TheConsentRefusingTheStartLogsItAndGathersItAgain) {
    AdmobWorld w;
    int gathered = 0;
    AdsManager::CanRequestAds = [] { return false; };
    AdsManager::ConsentStatus = [] { return std::string("Required"); };
    // Stands in for the consent dialogue. It checks that the adapter asks for a reset and hands
    // over no routine to continue with, then ends without changing the consent.
    AdsManager::GatherConsent = [&](engine::Routine next, bool reset) -> engine::Routine {
        EXPECT_FALSE(next.valid());
        EXPECT_TRUE(reset);
        ++gathered;
        co_return;
    };
    w.Start(true, 2);
    // The hook is static and would otherwise outlive this test.
    AdsManager::ConsentStatus = nullptr;
    EXPECT_EQ(w.started, std::vector<bool>{false});
    EXPECT_EQ(gathered, 1);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error,
                               "ADMOB UMP ConsentStatus --> Required CanRequestAds: FALSE --> NOT INIT"));
    // A refused start must not count as still under way, or a later one, made after the player
    // consents, could be turned away as a second start.
    EXPECT_FALSE(w.admob->isInitializing);
    EXPECT_TRUE(w.Calls("MobileAds.Initialize").empty());
}

}  // namespace admob_rotation_test

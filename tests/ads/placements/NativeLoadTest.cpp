// The native views' loads: every answer of the SDK in both delivery modes, what is kept fresh
// and what loads again, the reload clock, ads switched off, the counters, and answers that find
// their view gone.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "sdk/ads/AdLoader.h"
#include "sdk/ads/NativeAd.h"
#include "tests/ads/placements/NativeAdsFixture.h"

namespace nativetest {
namespace {

using enum Base::Ads::AdEvent;

enum class Answer { Ad, NullAd, ErrorWithMessage, ErrorWithout, Nothing };

struct OutcomeRow {
    const char* name;
    Answer answer;
    const char* script;  // the unit's load entry
    bool shown;
    std::vector<AdEvent> reported;
    std::vector<const char*> lines;    // logged
    std::vector<const char*> unlines;  // not logged
};

// The "in 0." fragments match any time below a second, so the rows don't depend on the exact
// latency. "an answer without an ad" and "no answer" share the noAnswer script; what parts them is
// the empty answer the test raises for the first.
const OutcomeRow kOutcomes[] = {
    {"an ad", Answer::Ad, R"({"outcome": "fill", "latency": 0.2})", true,
     {LoadRequest, LoadAvaiable, ShowRequest, Show, ShowSuccess},
     {"ADMOB NATIVE OnNativeAdLoaded in 0.", "ADMOB NATIVE ShowAd Start render native ad"}, {"re-load in"}},
    {"an answer without an ad", Answer::NullAd, R"({"outcome": "noAnswer"})", false, {LoadRequest, LoadNotAvaiable},
     {"seconds BUT no ad", "ADMOB NATIVE re-load in 15 seconds"}, {"ShowAd Start"}},
    {"a failure with its error", Answer::ErrorWithMessage,
     R"({"outcome": "error", "latency": 0.2, "code": 3, "message": "No fill."})", false, {LoadRequest, LoadNotAvaiable},
     {"ADMOB NATIVE OnNativeAdFailedToLoad in 0.", "ADMOB NATIVE OnNativeAdFailedToLoad No fill.",
      "ADMOB NATIVE re-load in 15 seconds"},
     {}},
    {"a failure without an error", Answer::ErrorWithout, R"({"outcome": "noAdNoError", "latency": 0.2})", false,
     {LoadRequest, LoadNotAvaiable}, {"ADMOB NATIVE OnNativeAdFailedToLoad in 0.", "re-load in 15 seconds"},
     {"OnNativeAdFailedToLoad No fill."}},
    {"no answer", Answer::Nothing, R"({"outcome": "noAnswer"})", false, {LoadRequest}, {},
     {"OnNativeAdLoaded", "OnNativeAdFailedToLoad"}},
};

// Pairs a row with the delivery mode, true for the main thread: five rows in two modes make ten
// tests.
class NativeOutcome : public NativeAdsTest, public testing::WithParamInterface<std::tuple<OutcomeRow, bool>> {};

// Start writes the script before it builds the engine, so the row's load entry has to be put into
// the JSON first. The delivery mode is set before LoadAd so that the answer comes in the mode
// under test.
TEST_P(NativeOutcome, EachAnswerLeavesTheViewReportsAndLogsAsItShould) {
    const auto& [row, onMain] = GetParam();
    Start(std::string(R"({"units": {")") + kSquareUnit + R"(": {"load": )" + row.script + "}}}");
    Ads().SetRaiseOnMainThread(onMain);
    square->LoadAd();
    if (row.answer == Answer::NullAd) {
        auto loader = square->adLoader;
        ASSERT_TRUE(loader);
        // The arguments carry no ad. FromWorker joins its thread, so the handlers have returned
        // before the frames below run.
        FromWorker([loader] { loader->OnNativeAdLoaded.Invoke(sdk::NativeAdEventArgs{}); });
    }
    // Sixty frames: enough for the 0.2 s latency and the reports that follow a show, but far short
    // of the 15 s retry, which is why one load is expected even after a failure.
    Seconds(1);
    EXPECT_EQ(square->shown(), row.shown);
    EXPECT_EQ(square->containter->activeSelf(), row.shown);
    std::vector<Report> expected;
    for (AdEvent e : row.reported) expected.push_back({"native_square", e});
    // Compares the whole list in order, so a missing, extra or swapped report fails too.
    EXPECT_EQ(reports, expected);
    for (const char* line : row.lines) EXPECT_TRUE(log.Contains(line)) << line;
    for (const char* line : row.unlines) EXPECT_FALSE(log.Contains(line)) << line;
    EXPECT_EQ(Loads(), 1);
}

INSTANTIATE_TEST_SUITE_P(AnswersAndThreads, NativeOutcome,
                         testing::Combine(testing::ValuesIn(kOutcomes), testing::Bool()),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).name) +
                                                (std::get<1>(info.param) ? " main thread" : " worker");
                             // GoogleTest takes only letters, digits and underscores in these
                             // names: "an ad" on a worker becomes an_ad_worker.
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// Follows the number of loads through four requests that count: the first, one after a menu hid
// the card, and two more around a card taken down in mid-load.
TEST_F(NativeAdsTest, AFreshAdStaysButAViewTakenDownLoadsAnewWhenShownAgain) {
    Start(R"({"default": {"load": {"latency": 0.2}}})");
    square->LoadAd();
    // Refused because the status is still LoadRequest; once the ad has shown, the same refusal
    // names ShowSuccess.
    square->LoadAd();  // in flight: nothing new
    EXPECT_TRUE(log.Contains("ADMOB NATIVE LoadAd NOTTIME to reload LoadRequest"));
    Seconds(1);
    ASSERT_TRUE(square->shown());
    EXPECT_EQ(square->status(), ShowSuccess) << "the paid impression came";
    square->LoadAd();
    EXPECT_TRUE(log.Contains("ADMOB NATIVE LoadAd NOTTIME to reload ShowSuccess"));
    EXPECT_EQ(Loads(), 1);

    // Hidden by a menu and shown again within the reload time: nothing is held, so it loads.
    NativeBannerSingleton::instance->ActiveMrecNative(false);
    EXPECT_FALSE(square->shown());
    EXPECT_EQ(Calls("NativeAd.Destroy").size(), 1u);
    NativeBannerSingleton::instance->ActiveMrecNative(true);
    // Checked before any frame runs: showing the card again has to start the load within the call.
    EXPECT_EQ(Loads(), 2);
    Seconds(1);
    EXPECT_TRUE(square->shown());

    // Taken down while loading and shown again: a new load; the first loader's answer never shows.
    NativeBannerSingleton::instance->ActiveMrecNative(false);
    NativeBannerSingleton::instance->ActiveMrecNative(true);
    // Two frames are 1/30 s, well inside the 0.2 s latency, so the third load is still in flight
    // when the card is taken down.
    Frames(2);
    NativeBannerSingleton::instance->ActiveMrecNative(false);
    NativeBannerSingleton::instance->ActiveMrecNative(true);
    EXPECT_EQ(Loads(), 4);
    Seconds(1);
    EXPECT_TRUE(square->shown());
    // Four loads but three answers: the load abandoned in flight never has its answer raised.
    EXPECT_EQ(Calls("AdLoader.OnNativeAdLoaded").size(), 3u);
}

TEST_F(NativeAdsTest, FailuresAreRetriedThreeTimesFifteenSecondsApartTimesTheirCount) {
    Start(R"({"default": {"load": {"outcome": "error", "latency": 0.1}}})");
    square->LoadAd();
    // Loads fall at about 0, 15.1, 45.2 and 90.3 s. A fourth retry, 60 s after the last failure,
    // would come near 150 s, so 200 s is long enough to show there is none.
    Seconds(200);
    const auto loads = Calls("AdLoader.LoadAd");
    ASSERT_EQ(loads.size(), 4u) << "the first load and three retries, then none";
    const double gaps[] = {15, 30, 45};
    // A gap runs from load to load, so it holds the failed load's 0.1 s latency as well as the
    // wait.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(loads[i + 1].time - loads[i].time, 0.1 + gaps[i], 0.05) << "retry " << i + 1;
}

// The next load is expected one second after the reload time runs out: a remote 20 gives 21, a
// remote 0 leaves the view's own 15 and gives 16, and a huge value is held to a day.
TEST_F(NativeAdsTest, ALoadedAdIsRefreshedAfterTheRemoteTimeAndHalfASecondAfterAClick) {
    Start(R"({"default": {"load": {"latency": 0.1}}})");
    struct Case {
        float remote;
        double after;  // (s) from the answer to the next load
    } cases[] = {{20, 21}, {0, 16}, {1e9f, 24 * 3600 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        AdsManager::GameConfig()->adUseNativeTimeReLoad = c.remote;
        // The field keeps what a case put there, as the check after the loop shows with the cap,
        // so each case has to start again from 15.
        square->timeAutoReload = 15;
        // Without this the ad left by the case before would still be fresh and LoadAd would be
        // refused.
        square->DestroyAd();
        square->LoadAd();
        Seconds(0.5);
        ASSERT_TRUE(square->shown());
        const double loaded = Calls("AdLoader.OnNativeAdLoaded").back().time;
        const int before = Loads();
        // A day would take over five million frames, so this case just shows that no reload comes
        // within a minute. It also leaves a shown ad with a day to run, so the reload after the
        // click below can't be the ordinary one.
        if (c.after > 100) {
            Seconds(60);
            EXPECT_EQ(Loads(), before) << "a day is long";
            continue;
        }
        // The answer came about 0.4 s before this wait, so it ends 0.2 s short of the expected
        // load: 20.8 s for the first case. The 0.3 s that follow step past it.
        Seconds(c.after - 0.6);
        EXPECT_EQ(Loads(), before);
        Seconds(0.3);
        ASSERT_EQ(Loads(), before + 1);
        EXPECT_NEAR(Calls("AdLoader.LoadAd").back().time - loaded, c.after, 0.05);
        Seconds(0.5);
    }
    EXPECT_EQ(square->timeAutoReload, AdmobNativeUI::kMaxReloadSeconds);

    // A click: counted, and a new ad 0.5 s later, however fresh this one is, and while the
    // ride is paused too (the reloads count real time).
    Seconds(0.5);
    engine::Time::SetTimeScale(0);
    const int before = Loads();
    auto loader = square->adLoader;
    FromWorker([loader] { loader->OnNativeAdClicked.Invoke(); });
    // The two waits, 0.4 s and then 0.3 s, bracket the 0.5 s delay.
    Seconds(0.4);
    EXPECT_EQ(Loads(), before);
    Seconds(0.3);
    EXPECT_EQ(Loads(), before + 1);
    EXPECT_TRUE(log.Contains("ADMOB NATIVE OnNativeAdClicked!!! "));
    // The checks above are EXPECTs, which carry on after a failure, so a failed one still reaches
    // this reset.
    engine::Time::SetTimeScale(1);
}

TEST_F(NativeAdsTest, BecomingVipTakesTheViewsDownAtOnceAndLoadsNoMore) {
    Start(R"({"default": {"load": {"latency": 0.1}}})");
    square->LoadAd();
    Seconds(0.5);
    ASSERT_TRUE(square->shown());
    AdsManager::UserData()->SetIsVIP(true);
    // No frame has run since SetIsVIP, so the view must come down inside that call and not at its
    // next update.
    EXPECT_FALSE(square->containter->activeSelf());
    EXPECT_FALSE(square->nativeAd);
    EXPECT_EQ(Calls("NativeAd.Destroy").size(), 1u);
    // Drops the reports of the first load, so that the comparison below sees the refused request
    // alone.
    reports.clear();
    square->LoadAd();
    Frames(2);
    EXPECT_TRUE(log.Contains("ADMOB NATIVE LoadAd BUT isVIP True or False --> RETURN"));
    EXPECT_EQ(reports, (std::vector<Report>{{"native_square", Cancel}}));
    EXPECT_EQ(Loads(), 1);
    // Ads back: nothing shows by itself, the next load brings an ad.
    AdsManager::UserData()->SetIsVIP(false);
    EXPECT_FALSE(square->containter->activeSelf());
    square->LoadAd();
    Seconds(0.5);
    EXPECT_TRUE(square->shown());
}

TEST_F(NativeAdsTest, ClicksAndPaidImpressionsAreCountedPerPlacementAndGameState) {
    Start(R"({"default": {"load": {"latency": 0.1}}})");
    // The counters' keys end in the view's itemName, which the game state sets, so the manager
    // must exist and be in Main before the load.
    engine::GameObject::Create("GameStateManager")->AddComponent<Base::GameStateManager>();
    Base::GameStateManager::Main();
    EXPECT_EQ(square->itemName, "Main");
    square->LoadAd();
    Seconds(1);  // shown, then paid
    auto loader = square->adLoader;
    FromWorker([loader] { loader->OnNativeAdClicked.Invoke(); });
    // Gives the click raised on the worker frames in which to be handled before the counters are
    // read.
    Frames(2);
    // The default of -1 tells a counter that was never written from one at zero. One click over
    // 1.001 shows is 0.999, which agrees with the 99.9% logged below.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("totalShowSuccess_native_square_Main", -1), 1.001f);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("totalClick_native_square_Main", -1), 1);
    EXPECT_TRUE(log.Contains("ADMOB NATIVE OnNativeAdClicked!!! 99.9%"));
    EXPECT_TRUE(log.Contains("ADMOB NATIVE OnPaidEvent!!! 1500 USD"));
    Base::GameStateManager::Play();
    EXPECT_EQ(full->itemName, "Play");
    // The click was counted under Main; in Play the view reads another counter, still at zero.
    EXPECT_FLOAT_EQ(square->totalClick(), 0);
}

TEST_F(NativeAdsTest, AnAnswerForAViewGoneSinceIsReleasedAndTouchesNothing) {
    Start(R"({"default": {"load": {"outcome": "noAnswer"}}})");
    square->LoadAd();
    // Taken before the view is destroyed, as the handlers are raised through this copy afterwards.
    auto loader = square->adLoader;
    engine::Destroy(square->gameObject());
    Frames(2);
    // Built by hand since the script never answers. The test keeps its own reference, so it can
    // still ask whether the ad was destroyed once the handlers are done with it.
    auto ad = std::make_shared<sdk::NativeAd>(kSquareUnit, sdk::AdUnitScript{}, loader);
    FromWorker([loader, ad] {
        loader->OnNativeAdLoaded.Invoke(sdk::NativeAdEventArgs{ad});
        loader->OnAdFailedToLoad.Invoke(sdk::AdFailedToLoadEventArgs{});
        loader->OnNativeAdClicked.Invoke();
    });
    Frames(3);
    EXPECT_TRUE(ad->destroyed());
    EXPECT_FALSE(log.Contains("OnNativeAdClicked!!!"));

    // A view that is disabled when its ad arrives releases it too.
    full->SetEnabled(false);
    full->LoadAd();
    auto fullLoader = full->adLoader;
    // A disabled view still starts a load, so the release has to happen when the ad arrives.
    ASSERT_TRUE(fullLoader);
    auto second = std::make_shared<sdk::NativeAd>(kFullUnit, sdk::AdUnitScript{}, fullLoader);
    FromWorker([fullLoader, second] { fullLoader->OnNativeAdLoaded.Invoke(sdk::NativeAdEventArgs{second}); });
    Frames(3);
    EXPECT_TRUE(second->destroyed());
    EXPECT_FALSE(full->containter->activeSelf());
}

TEST_F(NativeAdsTest, ACallerWaitingForALoadHearsTheTimeOut) {
    Start(R"({"default": {"load": {"outcome": "noAnswer"}}})");
    std::vector<AdEvent> heard;
    // The 2 is the time-out in seconds: nothing is heard at 1.5 s, and one event by 2.5 s. The
    // report carries the placement passed here, not the view's native_square.
    square->StartCoroutine(square->DOLoadAd([&](AdType, AdEvent e) { heard.push_back(e); }, "", "native_test", "menu",
                                            2, true, false));
    Seconds(1.5);
    EXPECT_TRUE(heard.empty());
    Seconds(1);
    EXPECT_EQ(heard, (std::vector<AdEvent>{LoadTimeOut}));
    EXPECT_TRUE(log.Contains("ADMOB NATIVE Loading Native... TIMEOUT with 2"));
    EXPECT_EQ(reports.back(), (Report{"native_test", LoadTimeOut}));

    // An ad-free player's request is answered at once.
    AdsManager::UserData()->SetIsRemovedAds(true);
    heard.clear();
    square->StartCoroutine(square->DOLoadAd([&](AdType, AdEvent e) { heard.push_back(e); }, "", "native_test", "menu",
                                            2, true, false));
    // No frame runs after StartCoroutine, so the refusal has to come in the coroutine's first
    // step, before it waits for anything.
    EXPECT_EQ(heard, (std::vector<AdEvent>{ShowNotTime}));
}

}  // namespace
}  // namespace nativetest

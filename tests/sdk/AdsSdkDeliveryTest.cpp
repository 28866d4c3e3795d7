// The ads SDK stand-in's scripted loads and shows, each case in both delivery modes: on the
// worker thread, or (the main-thread option) through the main-thread queue a frame later.
// The handlers' own calls are compared, in order, with what the script says.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "sdk/SdkRuntime.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/MobileAds.h"
#include "tests/sdk/AdsStandInFixture.h"

namespace sdktest {
namespace {

// Plays scripted ad answers through the real Load and Show calls of four ad types and compares the
// text notes left by the handlers with an expected list. Load attaches the handlers inside the
// load's answer, before the test body shows the ad, so no event of the show is missed. The body
// then lets engine time run past the last scripted step and checks the notes, the thread of each
// and the call log. A second, smaller test pins the exact frame of a load's answer while game time
// stands still.
enum class Kind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

struct ScriptCase {
    const char* name;
    Kind kind;
    const char* script;  // the "default" entry
    // When false the test stops after the load, so the expected list can hold no more than the
    // load's note.
    bool show;
    // One note per delivered callback, in order; its size is also the number of callback records
    // the call log must hold.
    std::vector<std::string> expected;
};

// Steps are ordered by their time, not their place in the script: InterstitialSequence lists
// closed (at 1) first and expects it last. Its reward step is not heard, as an interstitial's Show
// takes no reward handler. Rows that set no paid or reward values expect the defaults, 1500 USD
// Estimated and coins 1. ClosedBeforeTheReward puts the reward at 5 s, after the close at 0.3 s,
// and expects it dropped.
const ScriptCase kCases[] = {
    {"Fill", Kind::Interstitial, R"({"load": {"outcome": "fill", "latency": 0.5}})", false, {"load: ad"}},
    {"LoadAdError", Kind::Rewarded,
     R"({"load": {"outcome": "error", "latency": 0.25, "code": 2, "message": "Network error."}})", false,
     {"load: error 2 Network error."}},
    {"NoAdAndNoError", Kind::Interstitial, R"({"load": {"outcome": "noAdNoError"}})", false, {"load: nothing"}},
    {"NoAnswer", Kind::AppOpen, R"({"load": {"outcome": "noAnswer"}})", false, {}},
    {"InterstitialSequence", Kind::Interstitial,
     R"({"show": {"steps": [{"step": "closed", "at": 1}, {"step": "opened", "at": 0},
                            {"step": "impression", "at": 0.1}, {"step": "paid", "at": 0.2},
                            {"step": "reward", "at": 0.5}]}})",
     true, {"load: ad", "opened", "impression", "paid 1500 USD Estimated", "closed"}},
    {"RewardedSequence", Kind::Rewarded,
     R"({"paid": {"micros": 2000000000, "currency": "EUR", "precision": "Precise"},
         "reward": {"type": "gems", "amount": 5},
         "show": {"steps": [{"step": "opened", "at": 0}, {"step": "impression", "at": 0},
                            {"step": "clicked", "at": 0.2}, {"step": "paid", "at": 0.3},
                            {"step": "reward", "at": 0.5}, {"step": "closed", "at": 0.75}]}})",
     true, {"load: ad", "opened", "impression", "clicked", "paid 2000000000 EUR Precise", "reward gems 5", "closed"}},
    {"ClosedBeforeTheReward", Kind::Rewarded,
     R"({"show": {"steps": [{"step": "opened", "at": 0}, {"step": "closed", "at": 0.3},
                            {"step": "reward", "at": 5}]}})",
     true, {"load: ad", "opened", "closed"}},
    {"RewardedInterstitialSequence", Kind::RewardedInterstitial,
     R"({"show": {"steps": [{"step": "opened", "at": 0}, {"step": "reward", "at": 0.2},
                            {"step": "closed", "at": 0.4}]}})",
     true, {"load: ad", "opened", "reward coins 1", "closed"}},
    {"AppOpenSequence", Kind::AppOpen,
     R"({"show": {"steps": [{"step": "opened", "at": 0}, {"step": "impression", "at": 0.1},
                            {"step": "closed", "at": 0.2}]}})",
     true, {"load: ad", "opened", "impression", "closed"}},
    {"ShowFailure", Kind::Interstitial,
     R"({"show": {"outcome": "fail", "code": 4, "message": "Activity gone."}})", true,
     {"load: ad", "failed 4 Activity gone."}},
    {"ExpiredBeforeTheShow", Kind::Rewarded, R"({"expiresAfter": 0.3, "expiresFrom": "load"})", true,
     {"load: ad", "failed 2 The ad is not ready."}},
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the struct's
// bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// The parameter is a script and the delivery mode, true for the main thread. WithParamInterface
// adds the parameter alone, since AdsStandInTest already brings the test base class.
class AdsSdkDelivery : public AdsStandInTest,
                       public testing::WithParamInterface<std::tuple<ScriptCase, bool>> {
protected:
    // One body serves the four ad types, as they share the shape of Load and the event names. The
    // answer writes through `held`, so the caller's pointer must outlive it.
    template <typename Ad>
    void Load(std::shared_ptr<Ad>& held) {
        Ad::Load("unit-1", sdk::AdRequest{}, [this, &held](std::shared_ptr<Ad> ad, std::shared_ptr<sdk::LoadAdError> e) {
            // An answer with neither ad nor error gets its own note, which keeps it apart from no
            // answer at all, where the list stays empty.
            if (ad) Hear("load: ad");
            else if (e) Hear("load: error " + std::to_string(e->GetCode()) + " " + e->GetMessage());
            else Hear("load: nothing");
            // A failed load stores null here, and the test body then skips the show.
            held = ad;
            if (!ad) return;
            ad->OnAdFullScreenContentOpened.Subscribe([this] { Hear("opened"); });
            ad->OnAdImpressionRecorded.Subscribe([this] { Hear("impression"); });
            ad->OnAdClicked.Subscribe([this] { Hear("clicked"); });
            ad->OnAdPaid.Subscribe([this](const sdk::AdValue& v) {
                Hear("paid " + std::to_string(v.Value) + " " + v.CurrencyCode + " " +
                     std::string(sdk::AdValue::Name(v.Precision)));
            });
            ad->OnAdFullScreenContentClosed.Subscribe([this] { Hear("closed"); });
            ad->OnAdFullScreenContentFailed.Subscribe([this](const sdk::AdError& error) {
                Hear("failed " + std::to_string(error.GetCode()) + " " + error.GetMessage());
            });
        });
    }
    std::function<void(sdk::Reward)> OnReward() {
        return [this](sdk::Reward r) {
            // A stream writes a whole amount as 5 even if it is floating point, where
            // std::to_string would give 5.000000 and miss the expected text.
            std::ostringstream text;
            text << "reward " << r.Type << " " << r.Amount;
            Hear(text.str());
        };
    }
};

TEST_P(AdsSdkDelivery, CallbacksComeInTheScriptedOrderOnTheChosenThread) {
    const auto& [c, onMain] = GetParam();
    Ads(std::string(R"({"default": )") + c.script + "}");
    // Chosen before the load, so that the load's own answer takes the same route as the show's
    // events.
    if (onMain) sdk::MobileAds::RaiseAdEventsOnMainThread(true);
    // Just the pointer of the case's kind can be filled; the others stay null and their shows
    // below are skipped.
    std::shared_ptr<sdk::InterstitialAd> inter;
    std::shared_ptr<sdk::RewardedAd> rewarded;
    std::shared_ptr<sdk::RewardedInterstitialAd> rewardedInter;
    std::shared_ptr<sdk::AppOpenAd> appOpen;
    switch (c.kind) {
        case Kind::Interstitial: Load(inter); break;
        case Kind::Rewarded: Load(rewarded); break;
        case Kind::RewardedInterstitial: Load(rewardedInter); break;
        case Kind::AppOpen: Load(appOpen); break;
    }
    // Longer than the slowest scripted load (0.5 s), and long enough for the ad that expires 0.3 s
    // after its load to be stale when shown.
    Seconds(1);
    if (c.show) {
        if (inter) inter->Show();
        if (rewarded) rewarded->Show(OnReward());
        if (rewardedInter) rewardedInter->Show(OnReward());
        if (appOpen) appOpen->Show();
    }
    // Runs past the latest step in the table, the reward at 5 s, so a callback that should have
    // been dropped would be heard.
    Seconds(6);
    EXPECT_EQ(HeardNames(), c.expected);
    EXPECT_EQ(sdk::SdkRuntime::Current().pending(), 0u) << "nothing is left to come";
    EXPECT_EQ(sdk::AdsStandIn::Current().showing(), nullptr);
    for (const auto& h : heard()) EXPECT_EQ(h.onMain, onMain) << h.name;
    // The call log holds each delivered callback, with the thread it ran on.
    std::size_t callbacks = 0;
    for (const auto& r : sdk::AdsStandIn::Current().log().Records()) {
        // The log holds the calls made as well as the callbacks, and the calls are no part of this
        // count.
        if (r.type != "callback") continue;
        ++callbacks;
        EXPECT_EQ(r.thread, onMain ? "main" : "worker") << r.name;
        EXPECT_EQ(r.unit, "unit-1");
    }
    // Catches a callback logged but not heard, or the reverse: NoAnswer needs 0 records,
    // RewardedSequence 7.
    EXPECT_EQ(callbacks, c.expected.size());
}

// Test names must be unique and free of spaces, so the mode is added as a suffix, as in
// Fill_Worker and Fill_MainThread.
std::string CaseName(const testing::TestParamInfo<std::tuple<ScriptCase, bool>>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_MainThread" : "_Worker");
}

// Eleven scripts in two modes make 22 tests.
INSTANTIATE_TEST_SUITE_P(Scripts, AdsSdkDelivery, testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         CaseName);

// The answer is due at the call's real time plus the latency, whatever the time scale; the main-
// thread option hands it to the next frame's start.
TEST_F(AdsStandInTest, ALoadAnswersAfterItsLatencyOfRealTimeAndTheMainThreadOptionAFrameLater) {
    for (bool onMain : {false, true}) {
        SCOPED_TRACE(onMain ? "main thread" : "worker");
        EndEngine();
        Ads(R"({"default": {"load": {"latency": 0.5}}})");
        if (onMain) sdk::MobileAds::RaiseAdEventsOnMainThread(true);
        // Scaled game time now stands still, so an answer timed by it would not come.
        engine::Time::SetTimeScale(0);
        const std::uint64_t start = engine::Time::frameCount();
        sdk::InterstitialAd::Load("unit-1", {}, [this](auto, auto) { Hear("load"); });
        // At 60 frames a second 29 frames are 0.483 s, just short of the 0.5 s latency. The two
        // frames after that reach frame 31, which covers the worker's answer in frame 30 and the
        // main thread's in 31.
        Frames(29);
        EXPECT_TRUE(heard().empty());
        Frames(2);
        ASSERT_EQ(heard().size(), 1u);
        EXPECT_EQ(heard()[0].frame, start + (onMain ? 31 : 30));
        // The scale is shared engine state and would otherwise stay at zero after this round.
        engine::Time::SetTimeScale(1);
        Engine();  // the next round's engine starts afresh
        HeardClear();
    }
}

}  // namespace
}  // namespace sdktest

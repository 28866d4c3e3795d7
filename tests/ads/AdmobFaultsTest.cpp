// What the callers of the real AdMob adapter hear when the SDK misbehaves, scripted through the
// stand-in's settings, in both delivery modes (the answers come through the main-thread queue
// as the adapter asks, or on the SDK's worker thread regardless), with AdMob as the default
// network or behind ironSource, which never has an ad: then a request AdMob cannot serve hears
// ironSource's failure instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ads/AdmobWorld.h"

namespace admob_faults_test {

using namespace admob_test;
using enum Base::Ads::AdEvent;
using enum Base::Ads::AdType;

enum class Request { Inter, Reward };

struct Fault {
    const char* name;
    const char* unit = "{}";   // the requested slot's ids' script
    const char* other = "";    // the other full-screen slot's ids' script
    const char* top = "{}";    // the settings' top level (start-up)
    std::vector<Heard> inter;  // what an interstitial request hears
    std::vector<Heard> reward; // what a rewarded request hears
    bool consent = true;
    bool twice = false;          // a second request in the same frame
    bool pausedWhileUp = false;  // the game stays paused while the ad is up
    const char* line = "";       // a line the run logs
    int laterLoads = -1;         // loads of the requested slot after the request, when it matters
    bool rewardInter = false;    // AdMob's rewarded interstitial is set up and loaded as well
    const char* rewardInterUnit = "";  // its ids' script
};

const Fault kFaults[] = {
    {.name = "fill", .inter = {{Show, Inter}, {ShowSuccess, Inter}}, .reward = {{Show, Reward}, {ShowSuccess, Reward}}},
    {.name = "load error", .unit = R"({"load": {"outcome": "error", "code": 3, "message": "No fill."}})",
     .inter = {{LoadNotAvaiable, Inter}}, .reward = {{ShowNotAvailable, Reward}}, .line = "OnLoadFailed Error: No fill."},
    {.name = "no ad and no error", .unit = R"({"load": {"outcome": "noAdNoError"}})",
     .inter = {{LoadNotAvaiable, Inter}}, .reward = {{ShowNotAvailable, Reward}}},
    {.name = "no answer", .unit = R"({"load": {"outcome": "noAnswer"}})", .inter = {{LoadNotAvaiable, Inter}},
     .reward = {{ShowNotAvailable, Reward}}},
    {.name = "late answer", .unit = R"({"load": {"latency": 20}})", .inter = {{LoadNotAvaiable, Inter}},
     .reward = {{ShowNotAvailable, Reward}}},
    {.name = "show failure", .unit = R"({"show": {"outcome": "fail", "code": 1, "message": "Internal error."}})",
     .inter = {{Show, Inter}, {ShowFailed, Inter}}, .reward = {{Show, Reward}, {ShowFailed, Reward}},
     .line = "OnShowFailed", .laterLoads = 1},
    {.name = "closed without reward or impression",
     .unit = R"({"show": {"steps": [{"step": "opened", "at": 0}, {"step": "closed", "at": 1}]}})",
     .inter = {{Show, Inter}, {Show, Inter}}, .reward = {{Show, Reward}, {Show, Reward}}, .laterLoads = 1},
    {.name = "the ad lapses in the half second", .unit = R"({"expiresAfter": 0.2, "expiresFrom": "firstCheck"})",
     .inter = {{Show, Inter}, {LoadNotAvaiable, Inter}}, .reward = {{Show, Reward}, {ShowNotAvailable, Reward}},
     .laterLoads = 1},
    {.name = "Show throws", .unit = R"({"showThrows": true})", .inter = {{Show, Inter}, {ShowFailed, Inter}},
     .reward = {{Show, Reward}, {ShowFailed, Reward}}, .line = ".Show failed", .laterLoads = 1},
    {.name = "Destroy throws", .unit = R"({"destroyThrows": true})", .inter = {{Show, Inter}, {ShowSuccess, Inter}},
     .reward = {{Show, Reward}, {ShowSuccess, Reward}}, .line = ".Destroy failed", .laterLoads = 1},
    {.name = "paid 0", .unit = R"({"paid": {"micros": 0}})", .inter = {{Show, Inter}, {ShowSuccess, Inter}},
     .reward = {{Show, Reward}, {ShowSuccess, Reward}}, .line = "LogImpressionData: 0.000000 ad_network: googleadmob"},
    {.name = "paid 1", .unit = R"({"paid": {"micros": 1}})", .inter = {{Show, Inter}, {ShowSuccess, Inter}},
     .reward = {{Show, Reward}, {ShowSuccess, Reward}}, .line = "--------> ad_impression ADMOB 0.000001 USD"},
    {.name = "paid 10^9", .unit = R"({"paid": {"micros": 1000000000}})", .inter = {{Show, Inter}, {ShowSuccess, Inter}},
     .reward = {{Show, Reward}, {ShowSuccess, Reward}}, .line = "--------> ad_impression ADMOB 1000.000000 USD"},
    {.name = "paid 2*10^9", .unit = R"({"paid": {"micros": 2000000000}})",
     .inter = {{Show, Inter}, {ShowSuccess, Inter}}, .reward = {{Show, Reward}, {ShowSuccess, Reward}},
     .line = "LogImpressionData: 2000.000000 ad_network: googleadmob"},
    // The request sets the slot up and loads it; the caller hears nothing of that request.
    {.name = "initialisation without a status", .top = R"({"initialization": {"answer": "noStatus"}})"},
    {.name = "initialisation never answers", .top = R"({"initialization": {"answer": "never"}})"},
    {.name = "consent refused", .consent = false, .line = "CanRequestAds: FALSE --> NOT INIT"},
    {.name = "two requests in one frame", .inter = {{Show, Inter}, {LoadNotAvaiable, Inter}, {ShowSuccess, Inter}},
     .reward = {{Show, Reward}, {ShowNotAvailable, Reward}, {ShowSuccess, Reward}}, .twice = true},
    // The fallback onto AdMob's rewarded interstitial: its caller hears the reward only.
    {.name = "only a rewarded interstitial", .unit = R"({"load": {"outcome": "error"}})",
     .inter = {{ShowSuccess, Reward}}, .reward = {{ShowSuccess, Reward}}, .rewardInter = true},
    {.name = "only a rewarded interstitial, closed before its reward",
     .unit = R"({"load": {"outcome": "error"}})",
     .inter = {{Close, RewardInter}}, .reward = {{Close, RewardInter}}, .rewardInter = true,
     .rewardInterUnit = R"({"show": {"steps": [{"step": "opened", "at": 0}, {"step": "closed", "at": 1}]}})"},
    {.name = "the other slot's load fails while the ad is up",
     .other = R"({"load": {"outcome": "error", "latency": 2.5}})", .inter = {{Show, Inter}, {ShowSuccess, Inter}},
     .reward = {{Show, Reward}, {ShowSuccess, Reward}}, .pausedWhileUp = true},
};

struct Case {
    const Fault* fault;
    Request request;
    bool worker;
    bool ironFirst;
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Fault& f : kFaults)
        for (Request r : {Request::Inter, Request::Reward})
            for (bool worker : {false, true})
                for (bool iron : {false, true}) cases.push_back({&f, r, worker, iron});
    return cases;
}

// What the request hears: AdMob's answers when it shows an ad; behind ironSource, when AdMob
// has none to show, the failure ironSource answers at once.
std::vector<Heard> Expected(const Case& c) {
    const bool inter = c.request == Request::Inter;
    const std::vector<Heard>& admob = inter ? c.fault->inter : c.fault->reward;
    const bool shown = !admob.empty() && (admob.front().event == Show || c.fault->rewardInter);
    if (!c.ironFirst || shown) return admob;
    return {{ShowFailed, inter ? Inter : Reward}};
}

std::string Settings(const Case& c) {
    engine::Json j = engine::Json::parse(c.fault->top);
    const bool inter = c.request == Request::Inter;
    const char* mine[] = {inter ? kInter1 : kReward1, inter ? kInter2 : kReward2};
    const char* theirs[] = {inter ? kReward1 : kInter1, inter ? kReward2 : kInter2};
    for (const char* id : mine) j["units"][id] = engine::Json::parse(c.fault->unit);
    if (*c.fault->other)
        for (const char* id : theirs) j["units"][id] = engine::Json::parse(c.fault->other);
    if (*c.fault->rewardInterUnit)
        for (const char* id : {"ks-standin/android/rewardinter/1", "ks-standin/android/rewardinter/2"})
            j["units"][id] = engine::Json::parse(c.fault->rewardInterUnit);
    if (!j.contains("units")) j["units"] = engine::Json::object();
    return j.dump();
}

class AdmobFaults : public testing::TestWithParam<Case> {};

TEST_P(AdmobFaults, TheCallerHearsWhatTheAdapterPromisesAndTheGameRunsOnceQuiet) {
    const Case& c = GetParam();
    const Fault& f = *c.fault;
    AdmobWorld w(Settings(c), c.worker);
    if (c.ironFirst) w.IronFirst();
    if (f.rewardInter) w.admob->RewardInterInit();
    if (!f.consent) AdsManager::CanRequestAds = [] { return false; };
    // The rewarded slot loads a second after the start; the other slot's failing load is due
    // 2.5 s after its own start, while the requested ad is up.
    w.Start(true, c.request == Request::Inter ? 1.7 : 2.2);
    const bool inter = c.request == Request::Inter;
    const std::string loadCall = inter ? "InterstitialAd.Load" : "RewardedAd.Load";
    const std::size_t loadsBefore = w.Calls(loadCall).size();
    std::vector<Heard> second;
    auto request = [&](Base::Ads::AdCallback callback) {
        if (inter) AdsManager::ShowInterstitial(std::move(callback), "P", "I", false);
        else AdsManager::ShowVideoReward(std::move(callback), "P", "I");
    };
    request(w.Caller());
    if (f.twice) request(w.Caller());
    if (f.pausedWhileUp) {
        w.Seconds(3);
        EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the other slot's failure gave the game back under the ad";
    }
    w.Seconds(30);

    EXPECT_EQ(w.heard, Expected(c));
    std::size_t shown = 0;
    for (const char* show : {"InterstitialAd.Show", "RewardedAd.Show", "RewardedInterstitialAd.Show"})
        shown += w.Calls(show).size();
    int successes = 0;
    for (const Heard& h : w.heard) successes += h.event == ShowSuccess;
    EXPECT_LE(successes, static_cast<int>(shown)) << "at most one reward per shown ad";
    EXPECT_NE(AdsManager::LastAdEvent, ShowRequest);
    EXPECT_TRUE(AdmobWorld::GameRunning()) << "time scale " << engine::Time::timeScale();
    if (!f.consent) {
        EXPECT_EQ(w.LoadCalls(), 0);
    }
    if (*f.line) {
        EXPECT_TRUE(w.log.Contains(f.line)) << f.line;
    }
    if (f.laterLoads >= 0) {
        EXPECT_EQ(w.Calls(loadCall).size() - loadsBefore, static_cast<std::size_t>(f.laterLoads));
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, AdmobFaults, testing::ValuesIn(AllCases()), [](const auto& info) {
    std::string name = info.param.fault->name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name + (info.param.request == Request::Inter ? "_inter" : "_reward") +
           (info.param.worker ? "_worker" : "_main") + (info.param.ironFirst ? "_behind_iron" : "");
});

}  // namespace admob_faults_test

// The AppsFlyer and Facebook stand-ins: callbacks after their latency on the main thread, to a
// receiver only; the ad-revenue module marks reports made before its start; the key stays out.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sdk/AppsFlyer.h"
#include "sdk/AppsFlyerAdRevenue.h"
#include "sdk/Facebook.h"
#include "tests/sdk/StandInFixture.h"

namespace sdktest {
namespace {

struct Receiver : engine::Behaviour, sdk::IAppsFlyerConversionData {
    std::vector<std::string> calls;
    std::vector<std::uint64_t> frames;
    void Note(const std::string& what) {
        calls.push_back(what);
        frames.push_back(engine::Time::frameCount());
    }
    void onConversionDataSuccess(const std::string& d) override { Note("success " + d); }
    void onConversionDataFail(const std::string& e) override { Note("fail " + e); }
    void onAppOpenAttribution(const std::string& d) override { Note("open " + d); }
    void onAppOpenAttributionFailure(const std::string& e) override { Note("open fail " + e); }
};

class AttributionStandInTest : public StandInTest {
protected:
    // Engine() comes first so that the game object is created in a running engine; a test that
    // ends the engine calls this again for a receiver in the new one.
    Receiver* MakeReceiver() {
        Engine();
        return engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
    }
};

TEST_F(AttributionStandInTest, CallbacksComeAfterTheirLatencyOnTheMainThreadToTheReceiver) {
    Settings(
        "appsflyer",
        R"({"conversion": {"outcome": "success", "times": 2, "data": "{\"a\":1}", "latency": 0.5},
                               "appOpenAttribution": {"outcome": "failure", "error": "no link", "latency": 0}})");
    Receiver* r = MakeReceiver();
    sdk::AppsFlyer::initSDK("0123456789abcdefghijkl", "1612345678", r);
    Frames(3);
    EXPECT_TRUE(r->calls.empty());  // nothing before the start
    sdk::AppsFlyer::startSDK();
    Frames(60);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"open fail no link", "success {\"a\":1}",
                                                  "success {\"a\":1}"}));
    // Three frames ran before the start, so 0.5 s is up in frame 3 + 30 = 33, and the main thread
    // gets the answer one frame later, in 34. Index 1 is the first success, since the open failure
    // with latency 0 comes before it.
    EXPECT_EQ(r->frames[1], 4u + 30u);  // 0.5 s after the start, at the next frame's start
    const auto init = Logged("appsflyer", "initSDK");
    ASSERT_EQ(init.size(), 1u);
    // The entry is compared as a whole, so a further field would fail here. The key shows only as
    // the flag devKeyGiven.
    EXPECT_EQ(
        init[0].dump(),
        R"({"appId":"1612345678","call":"initSDK","devKeyGiven":true,"receiver":true,"sdk":"appsflyer"})");
    // The search covers the whole log text, so the key may not turn up in another call's line
    // either.
    EXPECT_EQ(testsupport::ReadFile(sdk::AnalyticsLog::File()).find("0123456789abcdefghijkl"),
              std::string::npos);
}

TEST_F(AttributionStandInTest, WithoutAReceiverOrAKeyNoCallbackComes) {
    Receiver* r = MakeReceiver();
    sdk::AppsFlyer::initSDK("0123456789abcdefghijkl", "", nullptr);
    sdk::AppsFlyer::startSDK();
    Frames(5);
    EXPECT_TRUE(sdk::AppsFlyer::isStarted());
    EndEngine();
    r = MakeReceiver();
    sdk::AppsFlyer::initSDK("", "", r);
    sdk::AppsFlyer::startSDK();
    Frames(5);
    // False also shows that the start made in the run before has not carried over into this
    // engine.
    EXPECT_FALSE(sdk::AppsFlyer::isStarted());
    EXPECT_TRUE(r->calls.empty());
    // A receiver gone before its callback is simply not called.
    EndEngine();
    r = MakeReceiver();
    sdk::AppsFlyer::initSDK("0123456789abcdefghijkl", "", r);
    sdk::AppsFlyer::startSDK();
    // r is not read after this: the check is that the frames run to their end with the callback's
    // target destroyed.
    engine::Destroy(r->gameObject());
    Frames(5);
}

TEST_F(AttributionStandInTest, AdRevenueReportsBeforeTheStartAreAcceptedAndMarked) {
    Engine();
    sdk::AppsFlyerAdRevenue::logAdRevenue("admob", "none", "USD", 0.002, {{"placement", "menu"}});
    sdk::AppsFlyerAdRevenue::start();
    // start() takes effect at once, with no frame in between, so this report is already marked as
    // started.
    sdk::AppsFlyerAdRevenue::logAdRevenue("admob", "none", "USD", 0.004, {});
    const auto reports = Logged("adrevenue", "logAdRevenue");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["started"], false);
    EXPECT_EQ(reports[0]["params"][0]["value"], "menu");
    EXPECT_EQ(reports[1]["started"], true);
    EXPECT_EQ(reports[1]["revenue"], 0.004);
}

TEST_F(AttributionStandInTest, InAppEventsAndTheIdAreLoggedAsSent) {
    Engine();
    sdk::AppsFlyer::sendEvent("af_inters_displayed", {{"placement", "menu"}, {"internet", "true"}});
    EXPECT_EQ(sdk::AppsFlyer::getAppsFlyerId(), "1700000000000-4242424242424242424");
    const auto events = Logged("appsflyer", "sendEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "af_inters_displayed");
    EXPECT_EQ(events[0]["params"].size(), 2u);
    // Parameters keep the order they were passed in: sorted by key, internet would come first and
    // index 1 would hold menu.
    EXPECT_EQ(events[0]["params"][1]["value"], "true");
    EXPECT_EQ(events[0]["started"], false);  // sent before the SDK's start
    EXPECT_EQ(Logged("appsflyer", "getAppsFlyerId").size(), 1u);
}

TEST_F(AttributionStandInTest, CallbackTextBecomesAMapOrIsRefused) {
    const auto map = sdk::AppsFlyer::CallbackStringToDictionary(
        R"({"af_status": "Organic", "is_first_launch": true})");
    EXPECT_EQ(map.at("af_status"), "Organic");
    // The JSON flag is turned into its text, just as a string value would be read.
    EXPECT_EQ(map.at("is_first_launch"), "true");
    EXPECT_THROW(sdk::AppsFlyer::CallbackStringToDictionary("af_status=Organic"), std::exception);
    // Valid JSON is not enough: the top level has to be an object, so an array throws as well.
    EXPECT_THROW(sdk::AppsFlyer::CallbackStringToDictionary("[1]"), std::exception);
}

TEST_F(AttributionStandInTest, FacebookInitCompletesAfterItsLatencyOrNever) {
    for (const char* outcome : {"completes", "neverEnds"}) {
        Settings("facebook",
                 std::string(R"({"init": {"outcome": ")") + outcome + R"(", "latency": 0.25}})");
        EndEngine();
        Engine();
        bool done = false;
        // In the second pass this also shows that the completed init of the first did not outlive
        // its engine.
        EXPECT_FALSE(sdk::FB::IsInitialized());
        sdk::FB::Init([&] { done = true; });
        // 0.25 s is 15 frames, and the answer is handed over in the frame after that. It is still
        // missing after 15 frames and there after 16, unless the outcome is neverEnds.
        Frames(15);
        EXPECT_FALSE(done);
        Frames(1);
        EXPECT_EQ(done, std::string(outcome) == "completes");
        EXPECT_EQ(sdk::FB::IsInitialized(), done);
    }
    Settings("facebook", R"({"initialised": true})");
    EndEngine();
    Engine();
    // No Init is called in this run; the setting alone makes the SDK count as initialised.
    EXPECT_TRUE(sdk::FB::IsInitialized());
}

}  // namespace
}  // namespace sdktest

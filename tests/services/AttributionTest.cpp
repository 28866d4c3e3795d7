// The attribution start: the SDK started with the settings' key and app id, ad-revenue
// reporting started once on the first conversion answer, and the Facebook start.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/AppsFlyerHelper.h"
#include "services/FacebookSDKHelper.h"
#include "tests/services/ServiceWorld.h"

namespace servicetest {
namespace {

// Expected from the settings under the assets folder; the key test also searches the log and the
// record file for it.
constexpr const char* kShippedKey = "kS7pQ2mV9sLr4TbN8wYc3Z";

// Each test gets its own world and a log capture that is open before the test body begins, so
// lines from creating the helper are caught too.
class AttributionTest : public testing::Test {
protected:
    AppsFlyerHelper* Helper(bool getConversionData = true, bool debug = false) {
        world.Engine();
        engine::GameObject* go = engine::GameObject::Create("AppsFlyerHelper");
        // The object stays inactive while the fields are set, so that whatever runs on activation
        // already sees them. Setting them after SetActive(true) could be too late.
        go->SetActive(false);
        auto* helper = go->AddComponent<AppsFlyerHelper>();
        helper->getConversionData = getConversionData;
        helper->isDebug = debug;
        go->SetActive(true);
        world.Frames(1);
        return helper;
    }
    std::size_t AdRevenueStarts() const { return world.Logged("adrevenue", "start").size(); }

    ServiceWorld world;
    engine::LogCapture log;
};

TEST_F(AttributionTest, ConversionAnswersStartAdRevenueOnceAndOnlyThroughTheReceiver) {
    // Each row gives the scripted SDK answers, whether the helper asks for conversion data, the
    // expected ad-revenue starts and a log line to find. A null line means that no conversion
    // callback may be logged.
    const struct {
        const char* appsflyer;
        bool getConversionData;
        std::size_t starts;
        const char* logged;
    } cases[] = {
        {R"({"conversion": {"outcome": "success", "times": 2}})", true, 1,
         "[AppsFlyer] onConversionDataSuccess"},
        {R"({"conversion": {"outcome": "failure", "error": "timeout"}})", true, 1,
         "[AppsFlyer] onConversionDataFail: timeout"},
        {R"({"conversion": {"outcome": "success", "times": 3}})", false, 0, nullptr},
        {R"({"conversion": {"outcome": "none"}, "appOpenAttribution": {"outcome": "success", "data": "{}"}})",
         true, 0, "[AppsFlyer] onAppOpenAttribution"},
        // Data that does not parse is reported; ad revenue starts all the same.
        {R"({"conversion": {"outcome": "success", "data": "not json"}})", true, 1,
         "[AppsFlyer] onConversionDataSuccess: callback data is not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appsflyer);
        // A world of its own for each row keeps the records apart, so the counts below start from
        // zero. The settings are written before the engine is made.
        ServiceWorld one;
        one.Settings("appsflyer", c.appsflyer);
        engine::LogCapture lines;
        one.Engine();
        engine::GameObject* go = engine::GameObject::Create("AppsFlyerHelper");
        go->SetActive(false);
        auto* helper = go->AddComponent<AppsFlyerHelper>();
        helper->getConversionData = c.getConversionData;
        go->SetActive(true);
        helper->StartSDK();
        one.Frames(3);
        EXPECT_EQ(one.Logged("adrevenue", "start").size(), c.starts);
        // The flag must agree with the record. With "times": 2 the success arrives twice, yet
        // there is one start, since the first answer sets the flag.
        EXPECT_EQ(helper->isAppsFlyerAdRevenueStarted, c.starts == 1);
        if (c.logged) {
            EXPECT_TRUE(lines.Contains(c.logged)) << c.logged;
        } else {
            // This prefix covers both the success and the failure callback. The script still
            // answers three times in this row, but no receiver was registered to hear it.
            EXPECT_FALSE(lines.Contains("[AppsFlyer] onConversion"));
        }
        const auto init = one.Logged("appsflyer", "initSDK");
        ASSERT_EQ(init.size(), 1u);
        // The SDK is initialised in every row; getConversionData decides only whether a receiver
        // is passed along.
        EXPECT_EQ(init[0]["receiver"], c.getConversionData);
        EXPECT_EQ(init[0]["appId"], "1612345678");
    }
}

TEST_F(AttributionTest, TheKeyComesFromTheSettingsAndIsNeverWrittenOut) {
    // Debug is switched on so that the search for the key also covers what the helper logs in that
    // mode.
    AppsFlyerHelper* helper = Helper(true, true);
    EXPECT_EQ(AppsFlyerHelper::devKey(), kShippedKey);
    helper->StartSDK();
    world.Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[AppsFlyer] StartSDK: appID 1612345678"));
    // Both outputs are searched: the captured log line by line, so that a failure prints the line
    // concerned, and then the record file on disk.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(kShippedKey), std::string::npos) << line.text;
    EXPECT_EQ(testsupport::ReadFile(sdk::AnalyticsLog::File()).find(kShippedKey),
              std::string::npos);
    // The start asks the SDK to wait for the tracking answer, up to 60 s.
    const auto wait = world.Logged("appsflyer", "waitForATTUserAuthorization");
    ASSERT_EQ(wait.size(), 1u);
    EXPECT_EQ(wait[0]["timeoutSeconds"], 60);
}

TEST_F(AttributionTest, WithoutSettingsOrAKeyTheSdkIsNotStarted) {
    testsupport::TempFolder assets;
    std::filesystem::create_directories(assets / "settings");
    // The resource root now points at a folder with an empty settings directory, so the first
    // start finds no settings at all.
    engine::Resources::SetRoot(assets.path());
    AppsFlyerHelper* helper = Helper();
    helper->StartSDK();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[AppsFlyer] StartSDK: no ads settings: the SDK is not started"));
    testsupport::WriteFile(assets / "settings/AdsSettingsAsset.json",
                           R"({"AppsFlyerDevKey": "", "AppleAppId": "1"})");
    // The settings are cached once loaded, so each rewritten file needs a reset before it is read.
    Base::Ads::AdsSettings::ResetCache();
    helper->StartSDK();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the ads settings hold no AppsFlyerDevKey"));
    world.Frames(3);
    // Frames are run first, so that a start that was merely delayed would show up here as well.
    EXPECT_TRUE(world.Logged("appsflyer", "initSDK").empty());
    EXPECT_EQ(AdRevenueStarts(), 0u);
    // A record with a field of the wrong type is reported by file and field.
    testsupport::WriteFile(assets / "settings/AdsSettingsAsset.json", R"({"AppsFlyerDevKey": 42})");
    Base::Ads::AdsSettings::ResetCache();
    // A wrong field type does not make the whole record unavailable: Instance still returns an
    // object, and the error names the field. This call is what triggers the load after the reset.
    EXPECT_NE(Base::Ads::AdsSettings::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field 'AppsFlyerDevKey'"));
    // The root outlives this test's objects, and the temporary folder goes away with them, so it
    // is put back for later tests. The checks above are all EXPECTs, which do not return early, so
    // a failed one cannot skip this line.
    engine::Resources::SetRoot(KS_SOURCE_DIR "/assets");
}

TEST_F(AttributionTest, FacebookIsInitialisedAtStartUnlessItIsAlready) {
    world.Settings("facebook", R"({"init": {"latency": 0.1}})");
    world.Engine();
    engine::GameObject::Create("Facebook")->AddComponent<FacebookSDKHelper>();
    // The scripted latency of 0.1 s is about 6 frames at 60 a second: not complete after 3,
    // complete after 3 + 6 = 9.
    world.Frames(3);
    EXPECT_FALSE(log.Contains("FACEBOOK SDK INIT COMPLETE"));
    world.Frames(6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "FACEBOOK SDK INIT COMPLETE"));
    engine::GameObject::Create("Again")->AddComponent<FacebookSDKHelper>();
    // Ten frames exceed the latency, so a second init would have had time to finish; the record
    // must still hold one.
    world.Frames(10);
    EXPECT_EQ(world.Logged("facebook", "init").size(), 1u);
}

TEST_F(AttributionTest, RequestAuthorizationWaitsATenthOfASecond) {
    world.Engine();
    const int frames = world.Run(AppsFlyerHelper::RequestAuthorization());
    EXPECT_TRUE(log.Contains("[AppsFlyer] RequestAuthorization..."));
    // Run returns the number of frames the routine took: 0.1 s at 60 frames a second is 6, with
    // one frame of tolerance for where the wait starts and ends.
    EXPECT_NEAR(frames, 6, 1);
}

}  // namespace
}  // namespace servicetest

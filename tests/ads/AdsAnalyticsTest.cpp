/*
 * Sends ad status reports and impression values through AdsManager and checks what arrives in the
 * logs of Firebase, AppsFlyer and the ad revenue service. The fixture builds the engine, a manager
 * and the service, runs a frame and then marks analytics as initialised. A report is followed by a
 * few frames before the logs are read, because the events are not expected at once. The
 * table-driven cases empty the shared analytics log before each row, while the manager's success
 * counts carry on from row to row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "tests/services/ServiceWorld.h"

namespace ads_analytics_test {

using Base::Ads::AdEvent;
using Base::Ads::AdMediation;
using Base::Ads::AdsManager;
using Base::Ads::AdType;
using Strings = std::vector<std::string>;

class AdsAnalyticsTest : public testing::Test {
protected:
    AdsAnalyticsTest() {
        AdsManager::ResetStatics();
        world.Engine();
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        world.Service();
        world.Frames(1);
        // Set by hand so the cases do not depend on a real start of analytics. The revenue case
        // shows why it matters: while the status is Initialing, no impression event reaches
        // Firebase.
        Base::FirebaseManager::AnalyticStatus = Base::FirebaseStatus::Initialized;
    }
    // The revenue case switches the process-wide platform, so it is put back for the tests that
    // follow.
    ~AdsAnalyticsTest() override {
        AdsManager::ResetStatics();
        engine::PlatformInfo::Set(engine::Platform::Other);
    }
    // The item "Level_3" and the id "Unit/ID" have capitals on purpose: the parameter case expects
    // them as "level_3" and "unit/id", which shows the conversion on the way to Firebase.
    void Report(AdType type, AdEvent event, const std::string& placement = "Retry") {
        AdsManager::SetStatus(type, event, placement, "Level_3", AdMediation::ADMOB, "Unit/ID");
        world.Frames(3);
    }
    Strings AppsFlyerEvents() const {
        Strings names;
        for (const auto& line : world.Logged("appsflyer", "sendEvent")) names.push_back(line["name"]);
        return names;
    }

    servicetest::ServiceWorld world;
};

// Whole lists are compared, so an extra event, a missing one or a changed order fails the row. The
// order of the rows matters too, because the numbered names follow the running count of successes:
// interstitial 01, rewarded 02, app open 03, then the rewarded interstitial as the fourth with no
// numbered event, and the native one 05. The banner's success is not counted.
TEST_F(AdsAnalyticsTest, EachKindAndEventReachesBothServicesUnderItsNames) {
    struct Case {
        AdType type;
        AdEvent event;
        Strings firebase;  // a success's own events come before its status event
        Strings appsflyer;
    } cases[] = {
        {AdType::Inter, AdEvent::ShowRequest, {"ad_inter_showrequest"}, {}},
        {AdType::Inter, AdEvent::Show, {"ad_inter_show"}, {"af_inters_ad_eligible"}},
        {AdType::Inter, AdEvent::ShowSuccess, {"ad_success", "ad_success_01", "ad_inter_showsuccess"},
         {"af_inters_displayed", "ad_inter"}},
        {AdType::Reward, AdEvent::ShowSuccess, {"ad_success", "ad_success_02", "ad_reward_showsuccess"},
         {"af_rewarded_ad_displayed", "ad_reward"}},
        {AdType::Banner, AdEvent::LoadAvaiable, {"ad_banner_loadavaiable"}, {}},
        {AdType::Banner, AdEvent::ShowSuccess, {"ad_banner_showsuccess"}, {"af_banner_ad_displayed", "ad_banner"}},
        {AdType::Mrec, AdEvent::Show, {"ad_mrec_show"}, {"af_rectanggle_ad_eligible"}},
        {AdType::AppOpen, AdEvent::ShowSuccess, {"ad_success", "ad_success_03", "ad_appopen_showsuccess"},
         {"af_appopen_ad_displayed", "ad_appopen"}},
        {AdType::RewardInter, AdEvent::Close, {"ad_rewardinter_close"}, {}},
        {AdType::RewardInter, AdEvent::ShowSuccess, {"ad_success", "ad_rewardinter_showsuccess"}, {"ad_rewardinter"}},
        {AdType::NativeInter, AdEvent::ShowSuccess, {"ad_success", "ad_success_05", "ad_nativeinter_showsuccess"},
         {"ad_nativeinter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Base::Ads::ToString(c.type)) + " " + std::string(Base::Ads::ToString(c.event)));
        // Empties only the recorded events. The success counts live in the manager and go on,
        // which the numbered names in the table rely on.
        sdk::AnalyticsLog::Clear(nullptr);
        Report(c.type, c.event);
        EXPECT_EQ(world.Events(), c.firebase);
        EXPECT_EQ(AppsFlyerEvents(), c.appsflyer);
    }
}

TEST_F(AdsAnalyticsTest, TheCommonParametersCarryTheCountsOfTheSameSuccess) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrier);
    // This request supplies the first Firebase event, so the success that follows is expected at
    // index 1.
    Report(AdType::Reward, AdEvent::ShowRequest, "");
    Report(AdType::Reward, AdEvent::ShowSuccess, "");
    const auto events = world.Logged("firebase", "logEvent");
    ASSERT_GE(events.size(), 3u);
    const auto& success = events[1];  // the success and its milestone come before its status event
    ASSERT_EQ(success["name"], "ad_success");
    std::map<std::string, std::string> params;
    // Texts are taken as they are and other values as their JSON text, so a count compares equal
    // to "1" whether it was sent as a number or as a string.
    for (const auto& p : success["params"]) params[p["name"]] = p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump();
    EXPECT_EQ(params["internet"], "carrier");  // the wrapper sends plain texts in snake case
    EXPECT_EQ(params["in_session"], "1");
    // This is the session's first success and the counts already say 1, so they are raised before
    // the event is built, not after.
    EXPECT_EQ(params["ad_rewarded"], "1");
    EXPECT_EQ(params["ad_total"], "1");
    EXPECT_EQ(params["ad_platform"], "ADMOB");
    EXPECT_EQ(params["placement"], "default");  // empty: "default" for analytics...
    EXPECT_EQ(params["item"], "level_3");
    EXPECT_EQ(params["id"], "unit/id");
    EXPECT_EQ(params["type"], "Reward");
    const auto af = world.Logged("appsflyer", "sendEvent");
    ASSERT_FALSE(af.empty());
    EXPECT_EQ(af[0]["params"][0]["value"], "");  // ...but as it was for attribution
}

// Amounts arrive in millionths and must be above 0 and at most 1000 units. 1 micro (0.000001) and
// 1000000000 (exactly 1000) pass; 0 and 1000000001 (1000.000001) are refused with a warning.
// Attribution depends on the amount alone, while the Firebase event also needs analytics to be
// ready and a platform that has an event name. That is why the "not ready" and "other player" rows
// still expect a revenue entry.
TEST_F(AdsAnalyticsTest, RevenueIsReportedOnlyForAPlausibleAmount) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> micros;
        bool analyticsReady;
        engine::Platform platform;
        Strings firebase;  // events straight to the SDK
        bool attribution;
        const char* warning;
    } cases[] = {
        {"zero", 0, true, engine::Platform::Android, {}, false, "LogImpressionData: 0.000000 ad_network: googleadmob"},
        {"one micro", 1, true, engine::Platform::Android, {"ad_impression_android"}, true, nullptr},
        {"a thousand units", 1000000000, true, engine::Platform::iOS, {"ad_impression_ios"}, true, nullptr},
        {"just above a thousand", 1000000001, true, engine::Platform::Android, {}, false,
         "LogImpressionData: 1000.000001 ad_network: googleadmob"},
        {"two thousand", 2000000000, true, engine::Platform::Android, {}, false, "LogImpressionData: 2000.000000"},
        {"no data", std::nullopt, true, engine::Platform::Android, {}, false, "LogImpressionData: data NULL"},
        {"analytics not ready", 5000, false, engine::Platform::Android, {}, true, nullptr},
        {"macOS", 5000, true, engine::Platform::macOS, {"ad_impression_ios"}, true, nullptr},
        {"other player", 5000, true, engine::Platform::Other, {}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so a warning from the row before cannot satisfy this one.
        engine::LogCapture log;
        sdk::AnalyticsLog::Clear(nullptr);
        engine::PlatformInfo::Set(c.platform);
        Base::FirebaseManager::AnalyticStatus =
            c.analyticsReady ? Base::FirebaseStatus::Initialized : Base::FirebaseStatus::Initialing;
        // Stays empty for the "no data" row, which is different from a value of zero: the warning
        // then says that the data is missing and names no amount.
        std::optional<sdk::AdValue> value;
        if (c.micros) value = sdk::AdValue{*c.micros, "EUR", sdk::AdValue::PrecisionType::Precise};
        AdsManager::LogImpressionData(AdMediation::ADMOB, value, "unit");
        world.Frames(2);
        EXPECT_EQ(world.Events(), c.firebase);
        const auto revenue = world.Logged("adrevenue", "logAdRevenue");
        EXPECT_EQ(revenue.size(), c.attribution ? 1u : 0u);
        // EXPECT does not stop the test, so the emptiness is checked again before the first entry
        // is read.
        if (c.attribution && !revenue.empty()) {
            EXPECT_EQ(revenue[0]["monetizationNetwork"], "googleadmob");
            EXPECT_EQ(revenue[0]["currency"], "EUR");
            EXPECT_DOUBLE_EQ(revenue[0]["revenue"].get<double>(), static_cast<double>(*c.micros) / 1e6);
        }
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        }
    }
}

TEST_F(AdsAnalyticsTest, VerboseLinesOnlyInDebugButErrorsAlways) {
    engine::LogCapture log;
    AdsManager::Log("quiet");
    AdsManager::LogWarning("quiet warning");
    AdsManager::LogError("loud");
    // Contains looks for part of a line, so this one check covers both the plain line and the
    // "quiet warning".
    EXPECT_FALSE(log.Contains("quiet"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "loud"));
    DebugMode::SetIsOn(true);  // the manager follows the debug mode
    AdsManager::Log("now heard");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "now heard"));
}

}  // namespace ads_analytics_test

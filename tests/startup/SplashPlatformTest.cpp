// What the splash takes from the player's platform: the policy address, the opening ads' unit
// ids, whether the tracking step asks, and the version check's answer. This machine runs as
// "other", which takes the Android settings.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "startup/ATTHelper.h"
#include "tests/startup/SplashWorld.h"

namespace startuptest {
namespace {

using P = engine::Platform;

TEST(SplashPlatform, ThisBuildRunsAsOther) { EXPECT_EQ(engine::PlatformInfo::current(), P::Other); }

TEST(SplashPlatform, EachPlatformsSettingsAndSteps) {
    const struct {
        P platform;
        const char* policy;
        const char* units;  // the opening ads' id prefix
        bool asksTracking;
        bool updateAnswered;  // the version check reports (no update) with its warning
    } rows[] = {
        {P::Android, "https://example.test/android", "ks-standin/android/", false, false},
        {P::iOS, "https://example.test/ios", "ks-standin/ios/", true, true},
        {P::macOS, "https://example.test/ios", "ks-standin/ios/", false, true},
        {P::Other, "https://example.test/android", "ks-standin/android/", false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(engine::PlatformInfo::Name(r.platform)));
        engine::PlatformInfo::Set(r.platform);
        engine::LogCapture log;
        {
            SplashWorld s;
            s.world.Settings(
                "ads-sdk",
                R"({"default": {"load": {"outcome": "error", "code": 3, "message": "x"}}})");
            s.world.Engine();
            Base::Ads::AdsSettings* settings = Base::Ads::AdsManager::SettingsAds();
            ASSERT_NE(settings, nullptr);
            settings->urlPrivacyPolicyANDROID = "https://example.test/android";
            settings->urlPrivacyPolicyIOS = "https://example.test/ios";
            EXPECT_EQ(AdsSplash::PolicyAddress(), r.policy);
            EXPECT_EQ(ATTHelper::AsksForTracking(), r.asksTracking);
            s.Start();
            for (int i = 0; i < 60 * 20 && AdsSplashController::IsShowing; ++i) s.world.Frames(1);
            ASSERT_FALSE(AdsSplashController::IsShowing);
            const auto mrec = s.Units("BannerView.LoadAd");
            const auto inter = s.Units("InterstitialAd.Load");
            ASSERT_EQ(mrec.size(), 3u);
            ASSERT_EQ(inter.size(), 3u);
            for (const auto& u : mrec) EXPECT_EQ(u.rfind(r.units, 0), 0u) << u;
            for (const auto& u : inter) EXPECT_EQ(u.rfind(r.units, 0), 0u) << u;
            EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "IN_APP_UPDATE NOT SUPPORT PLATFORM"),
                      r.updateAnswered);
        }
        Base::Ads::AdsSettings::ResetCache();
    }
    engine::PlatformInfo::Set(P::Other);
}

}  // namespace
}  // namespace startuptest

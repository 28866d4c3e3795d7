// The game program's entries, headless on fresh installs: at the build's first scene the menu
// starts only once the branded splash has finished (its first-start event follows the ads
// manager's start); opened at the age question's scene, the menu comes up beneath it while the
// question is still on screen. A first launch played by pointer and pad through the consent
// form, the opening interstitial and the brand choice, and the relaunch that asks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/PreferenceStore.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace startuptest {
namespace {

std::vector<std::string> Events(const testsupport::TempFolder& install) {
    std::vector<std::string> names;
    const std::string log = testsupport::ReadFile(install / "analytics.jsonl");
    const std::string key = "\"call\":\"logEvent\",\"name\":\"";
    for (std::size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        names.push_back(log.substr(start, log.find('"', start) - start));
    }
    return names;
}

long Index(const std::vector<std::string>& events, const std::string& name) {
    auto it = std::find(events.begin(), events.end(), name);
    return it == events.end() ? -1 : static_cast<long>(it - events.begin());
}

testsupport::Result Game(const testsupport::TempFolder& install,
                         const testsupport::TempFolder& files, std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--data-dir", install.path()});
    return testsupport::RunProgram(KS_GAME_PATH, args, files / "stderr");
}

TEST(SplashProgram, AtTheSplashTheMenuWaitsForItsEnd) {
    testsupport::TempFolder install, files;
    // 40 s of frames: the opening interstitial and the rectangle screen's countdown pass.
    ASSERT_EQ(Game(install, files, {"--frames", "2400"}).exit, 0)
        << testsupport::ReadFile(files / "stderr");
    const auto events = Events(install);
    const long shown = Index(events, "year_confirm_show"),
               init = Index(events, "ad_manganger_init"), menu = Index(events, "first_start");
    ASSERT_GE(shown, 0);
    ASSERT_GE(init, 0);
    ASSERT_GE(menu, 0) << "the menu never started";
    EXPECT_GT(menu, shown) << "the menu started while the rectangle screen was up";
    EXPECT_GT(menu, init);
}

TEST(SplashProgram, AtTheAgeQuestionTheMenuComesUpBeneathIt) {
    testsupport::TempFolder install, files;
    ASSERT_EQ(Game(install, files, {"--scene", "SplashAge", "--frames", "2400"}).exit, 0)
        << testsupport::ReadFile(files / "stderr");
    const auto events = Events(install);
    const long shown = Index(events, "year_confirm_show"),
               closed = Index(events, "year_confirm_auto_close"),
               menu = Index(events, "first_start");
    ASSERT_GE(shown, 0);
    ASSERT_GE(closed, 0);
    ASSERT_GE(menu, 0);
    EXPECT_LT(menu, closed) << "the menu waited for the age question";
}

std::size_t Count(const std::vector<std::string>& events, const std::string& name) {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), name));
}

TEST(SplashProgram, AFirstLaunchAnsweredByPointerAndPadAndARelaunchThatAsksNothing) {
    testsupport::TempFolder install, files;
    std::filesystem::create_directories(install / "sdk");
    testsupport::WriteFile(install / "sdk/consent.json", R"({"region": "required"})");
    // Pointer "y" counts from the bottom. The form's Consent; the opening interstitial closes
    // by itself headless; then the pad picks the first brand and the pointer confirms (each
    // pressed a few times, so a little drift in the timings does no harm: before the screen
    // shows, or before the confirm button does, the presses meet nothing).
    testsupport::WriteFile(files / "flow.json", R"({"events": [
      {"frame": 100, "pointer": [640, 310], "button": 0, "hold": 0.05},
      {"frame": 660, "padButton": "dpright", "hold": 0.05}, {"frame": 670, "padButton": "a", "hold": 0.05},
      {"frame": 720, "padButton": "a", "hold": 0.05}, {"frame": 780, "padButton": "a", "hold": 0.05},
      {"frame": 900, "pointer": [1033, 220], "button": 0, "hold": 0.05},
      {"frame": 960, "pointer": [1033, 220], "button": 0, "hold": 0.05},
      {"frame": 1020, "pointer": [1033, 220], "button": 0, "hold": 0.05},
      {"scene": "MainMenu"}
    ]})");
    ASSERT_EQ(Game(install, files, {"--input", files / "flow.json", "--frames", "1400"}).exit, 0)
        << testsupport::ReadFile(files / "stderr");
    engine::PreferenceStore store(engine::PreferenceStore::FileIn(install.path()));
    EXPECT_EQ(store.GetInt("isShowBanner", 0), 1) << "the brand choice was confirmed";
    EXPECT_EQ(store.GetInt("isShowInterstitial", 0), 1) << "the opening interstitial was shown";
    EXPECT_NE(testsupport::ReadFile(install / "sdk/consent-state.json").find("\"consented\":true"),
              std::string::npos)
        << testsupport::ReadFile(install / "sdk/consent-state.json");
    const auto first = Events(install);
    EXPECT_EQ(Count(first, "ump_loadshow"), 1u);
    EXPECT_EQ(Count(first, "year_confirm_show"), 1u);
    EXPECT_GE(Index(first, "first_start"), 0);

    // The relaunch: no form, no rectangle screen, no opening interstitial; the menu soon.
    const std::string before = testsupport::ReadFile(install / "analytics.jsonl");
    testsupport::WriteFile(install / "analytics.jsonl", "");
    testsupport::WriteFile(install / "ads-sdk.jsonl", "");
    ASSERT_EQ(Game(install, files, {"--frames", "300"}).exit, 0)
        << testsupport::ReadFile(files / "stderr");
    const auto second = Events(install);
    EXPECT_EQ(Count(second, "ump_loadshow"), 0u);
    EXPECT_EQ(Count(second, "year_confirm_show"), 0u);
    EXPECT_GE(Index(second, "ad_manganger_init"), 0);
    EXPECT_EQ(testsupport::ReadFile(install / "ads-sdk.jsonl").find("interopen"),
              std::string::npos);
    EXPECT_FALSE(before.empty());
}

}  // namespace
}  // namespace startuptest

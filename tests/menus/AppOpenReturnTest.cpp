// The whole game, headless, from its first scene (the splash of a fresh install, which starts
// the ads manager, then its opening ads): in the menu the window loses its focus and
// finds it again, and the return brings the loading toast and the opening test ad, which is
// shown, pays, closes and is released.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace app_open_return_test {

using engine::Json;

// The stand-in's call log of a run: its call and callback names for the app-open unit, in order.
std::vector<std::string> AppOpenLog(const std::string& file) {
    std::vector<std::string> names;
    const std::string text = testsupport::ReadFile(file);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const Json line = Json::parse(text.substr(start, end - start));
        if (line.value("unit", "").find("appopen") != std::string::npos)
            names.push_back(line.value("name", ""));
    }
    return names;
}

TEST(AppOpenReturn, LeavingTheMenuAndComingBackShowsTheOpeningTestAd) {
    testsupport::TempFolder files, install;
    testsupport::WriteFile(files / "flow.json", R"({"events": [
        {"scene": "MainMenu"},
        {"frame": 300, "focus": false},
        {"frame": 330, "focus": true}
    ]})");
    const auto run = testsupport::RunProgram(KS_GAME_PATH,
                                             {"--headless", "--input", files / "flow.json",
                                              "--frames", "3000", "--data-dir", install.path()},
                                             files / "stderr");
    ASSERT_EQ(run.exit, 0) << run.err;
    const std::string out = testsupport::ReadFile(files / "stderr") + run.out;
    EXPECT_NE(out.find("OnApplicationPause True"), std::string::npos);
    EXPECT_NE(out.find("OnApplicationPause False"), std::string::npos);
    const auto toast = out.find("AdsToast ShowLoading"),
               shown = out.find("ADMOB AppOpen ShowSuccess");
    ASSERT_NE(toast, std::string::npos);
    ASSERT_NE(shown, std::string::npos);
    EXPECT_LT(toast, shown) << "the toast first, then the ad";
    EXPECT_NE(out.find("AdsToast HideLoading"), std::string::npos);
    const std::vector<std::string> log = AppOpenLog(install / "ads-sdk.jsonl");
    const std::vector<std::string> expected = {
        "AppOpenAd.Load",   "AppOpenAd.Load callback",     "AppOpenAd.CanShowAd",
        "AppOpenAd.Show",   "OnAdFullScreenContentOpened", "OnAdImpressionRecorded",
        "OnAdPaid",         "close (headless time-out)",   "OnAdFullScreenContentClosed",
        "AppOpenAd.Destroy"};
    std::vector<std::string> seen;
    for (const std::string& name : log)
        if (std::find(expected.begin(), expected.end(), name) != expected.end() &&
            (seen.empty() || seen.back() != name))
            seen.push_back(name);
    EXPECT_EQ(seen, expected);
}

}  // namespace app_open_return_test

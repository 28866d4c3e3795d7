// The game program's entries, headless on fresh installs: at the build's first scene the menu
// starts only once the branded splash has finished (its first-start event follows the ads
// manager's start); opened at the age question's scene, the menu comes up beneath it while the
// question is still on screen; a direct ride waits for no splash at all.
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace startuptest

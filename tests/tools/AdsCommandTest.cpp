// kickstand-cli ads settings: the record as the game reads it, with its network combination.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Picture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace ads_command_test {

// Runs the built command-line program as a child process and checks what it leaves behind: exit
// code, stdout, stderr and files. Each test makes its own temporary folder, writes any settings
// there, calls RunProgram and looks at the exit code before it parses stdout, so a failed run
// reports its stderr instead of a JSON parse error. Commands that print one JSON object per line
// go through JsonLines, which the second group of tests borrows. Runs within a test share one
// stderr file that each run truncates, so they go one after the other.
TEST(AdsCommand, SettingsPrintTheRecordWithItsCombinationAndNoKey) {
    testsupport::TempFolder scratch;
    auto r = testsupport::RunProgram(KS_CLI_PATH, {"ads", "settings"}, scratch / "stderr");
    ASSERT_EQ(r.exit, 0) << r.err;
    auto shipped = nlohmann::json::parse(r.out);
    // The number has to follow from the network list: ADMOB with IRON gives 5 here, MAX with ADMOB
    // gives 6 below.
    EXPECT_EQ(shipped["flagsNetWork"], 5);
    EXPECT_EQ(shipped["adsNetWork"], nlohmann::json::array({"ADMOB", "IRON"}));
    EXPECT_EQ(shipped["useBanner"], "ADMOB");
    // The search covers the whole of stdout, so the text may not turn up under any field name.
    EXPECT_EQ(r.out.find("kS7pQ2mV9sLr4TbN8wYc3Z"), std::string::npos);

    // The file gives the list but no flagsNetWork, so the 6 expected below can only come from
    // working it out.
    testsupport::WriteFile(scratch / "max.json", R"({"adsNetWork": ["MAX", "ADMOB"], "bannerPosition": "TopCenter"})");
    r = testsupport::RunProgram(KS_CLI_PATH, {"ads", "settings", "--settings", scratch / "max.json"}, scratch / "stderr");
    ASSERT_EQ(r.exit, 0) << r.err;
    auto max = nlohmann::json::parse(r.out);
    EXPECT_EQ(max["flagsNetWork"], 6);
    EXPECT_EQ(max["bannerPosition"], "TopCenter");
    EXPECT_EQ(max["autoReLoadMax"], 3);  // what the file leaves out keeps its default
}

namespace {

// Parses each stretch of text that ends in a newline. For "{}\n{}\n" the newlines are found at 2
// and 5, and the search from 6 finds none, giving two values. Empty text gives an empty vector, a
// last line without its newline is left out, and a blank line makes the parser throw.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
    return lines;
}

}  // namespace

// One show driven on the stand-in alone: every callback in order, on the thread asked for, at
// its real time; then the call log has the calls and the callbacks.
TEST(AdsCommand, SdkLoadPrintsEachCallbackAndTheLogKeepsThem) {
    testsupport::TempFolder data;
    std::filesystem::create_directories(data / "sdk");
    // Loading takes 0.25 s, and the times of the steps count from the show, not from the start of
    // the run. The close at 1.5 therefore falls at 1.75 s overall.
    testsupport::WriteFile(data / "sdk/ads-sdk.json", R"({"default": {"load": {"latency": 0.25},
        "show": {"steps": [{"step": "opened", "at": 0}, {"step": "paid", "at": 0.5},
                           {"step": "reward", "at": 1}, {"step": "closed", "at": 1.5}]}}})");
    // Both passes use the same folder and script, so the --main-thread option is the one
    // difference between them.
    for (bool onMain : {false, true}) {
        SCOPED_TRACE(onMain ? "main thread" : "worker");
        std::vector<std::string> args = {"--data-dir", data.path(), "ads", "sdk", "load", "rewarded", "--unit", "u1", "--show"};
        if (onMain) args.push_back("--main-thread");
        auto r = testsupport::RunProgram(KS_CLI_PATH, args, data / "stderr");
        ASSERT_EQ(r.exit, 0) << r.err;
        const auto lines = JsonLines(r.out);
        std::vector<std::string> names;
        for (const auto& l : lines) {
            names.push_back(l["name"]);
            EXPECT_EQ(l["thread"], onMain ? "main" : "worker");
        }
        // The load's own callback comes first, then one callback for each step in the script's
        // order.
        EXPECT_EQ(names, (std::vector<std::string>{"RewardedAd.Load callback", "OnAdFullScreenContentOpened", "OnAdPaid",
                                                   "userEarnedRewardCallback", "OnAdFullScreenContentClosed"}));
        ASSERT_EQ(lines.size(), 5u);
        // The worker hears the load at the latency itself, the main thread about a sixtieth of a
        // second later. A tolerance of 0.002 keeps the two ranges apart: 0.248 to 0.252 against
        // 0.265 to 0.269.
        EXPECT_NEAR(lines[0]["time"].get<double>(), onMain ? 0.267 : 0.25, 0.002);
        // This is the load's 0.25 plus the close step's 1.5. It is only a lower bound, so a
        // callback that comes late on a busy machine still passes.
        EXPECT_GE(lines[4]["time"].get<double>(), 1.75);
    }
    // A new process reads the log, so the calls must have been kept in the data folder and not
    // just in the memory of the run that made them.
    auto log = testsupport::RunProgram(KS_CLI_PATH, {"--data-dir", data.path(), "ads", "log"}, data / "stderr");
    ASSERT_EQ(log.exit, 0) << log.err;
    const auto lines = JsonLines(log.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["name"], "RewardedAd.Load");
    EXPECT_EQ(lines[0]["type"], "call");
}

TEST(AdsCommand, SdkBannerDrawsTheBannerAtItsPlaceTimesTheDeviceScale) {
    testsupport::TempFolder data;
    std::filesystem::create_directories(data / "sdk");
    testsupport::WriteFile(data / "sdk/ads-sdk.json", R"({"device": {"scale": 2, "safeWidth": 400}})");
    const std::string out = data / "banner.png";
    auto r = testsupport::RunProgram(KS_CLI_PATH,
                                     {"--data-dir", data.path(), "ads", "sdk", "banner", "--size", "320x50", "--at", "10,20",
                                      "--screen", "800x600", "--out", out},
                                     data / "stderr");
    ASSERT_EQ(r.exit, 0) << r.err;
    auto picture = engine::Picture::Read(out);
    // The picture is dereferenced below, so a file that cannot be read has to end the test here.
    ASSERT_TRUE(picture);
    // 320 x 50 units at (10, 20) are the pixels x 20..660, y 40..140.
    const engine::Color32 inside = picture->At(30, 60), outside = picture->At(670, 60);
    // Both points are on row 60, between the banner's top and bottom. The inner one is 10 pixels
    // right of the left edge at 20, the outer one 10 pixels past the right edge at 660.
    EXPECT_EQ(inside.r, 28);
    EXPECT_EQ(inside.b, 160);
    EXPECT_NE(outside.b, 160);
}

TEST(AdsCommand, BadSdkArgumentsSayWhatIsWrongAndExitWith2) {
    testsupport::TempFolder scratch;
    // Each list goes wrong in one way: a missing action, kind, unit, value or output file, an
    // unknown word or option, a negative number, or text where a number belongs. When adding a
    // case, keep the rest of its arguments valid, or another error may be the one reported.
    const std::vector<std::vector<std::string>> cases = {
        {"ads", "sdk"},
        {"ads", "sdk", "fetch"},
        {"ads", "sdk", "load", "popup", "--unit", "u"},
        {"ads", "sdk", "load", "interstitial"},
        {"ads", "sdk", "load", "interstitial", "--unit"},
        {"ads", "sdk", "load", "interstitial", "--unit", "u", "--seconds", "-1"},
        {"ads", "sdk", "load", "interstitial", "--unit", "u", "--seconds", "soon"},
        {"ads", "sdk", "load", "interstitial", "--unit", "u", "--loud"},
        {"ads", "sdk", "banner", "--size", "320x50", "--at", "0,0"},
        {"ads", "sdk", "banner", "--size", "320", "--at", "0,0", "--out", "x.png"},
        {"ads", "sdk", "banner", "--size", "-320x50", "--at", "0,0", "--out", "x.png"},
        {"ads", "sdk", "banner", "--size", "320x50", "--at", "a,b", "--out", "x.png"},
        {"ads", "log", "--all"},
    };
    for (const auto& args : cases) {
        auto r = testsupport::RunProgram(KS_CLI_PATH, args, scratch / "stderr");
        EXPECT_EQ(r.exit, 2) << args.back();
        EXPECT_NE(r.err.find("kickstand-cli ads: "), std::string::npos) << r.err;
        // The reason goes to stderr alone, so a caller that reads stdout as JSON gets nothing from
        // a refused command.
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace ads_command_test

namespace ads_show_test {

using ads_command_test::JsonLines;

// One run of "ads show": args holds what follows those two words, and answers holds the printed
// lines in order, without the closing state line.
struct ShowCase {
    const char* name;
    std::vector<std::string> args;
    const char* script;  // the stand-in's settings for the run, or none
    std::vector<nlohmann::json> answers;
    // Compared with the totals in the closing state line.
    int interSuccesses, rewardSuccesses;
};

// A braced list of pairs that each start with a string becomes a JSON object, not an array.
// Objects compare by content, so the order of the keys does not matter.
nlohmann::json Answer(int request, const char* event, const char* type) {
    return {{"request", request}, {"event", event}, {"type", type}};
}

// The real manager on the stand-in: each answer a request hears, then the game left running
// with its counters.
TEST(AdsShowCommand, EachAnswerThenTheStateTheGameIsLeftIn) {
    // In the same-frame case request 2 is turned down while request 1 is still showing, so its
    // answer comes between the two of request 1 and only one reward is counted. Closing before the
    // reward gives request 1 a second Show and no ShowSuccess, and both counters stay at 0.
    const ShowCase cases[] = {
        {"a rewarded video", {"reward", "--placement", "HomeVideo"}, nullptr,
         {Answer(1, "Show", "Reward"), Answer(1, "ShowSuccess", "Reward")}, 0, 1},
        {"three forced interstitials, one after the other", {"inter", "--force", "--count", "3"}, nullptr,
         {Answer(1, "Show", "Inter"), Answer(1, "ShowSuccess", "Inter"), Answer(2, "Show", "Inter"),
          Answer(2, "ShowSuccess", "Inter"), Answer(3, "Show", "Inter"), Answer(3, "ShowSuccess", "Inter")},
         3, 0},
        {"two videos in one frame pay once", {"reward", "--count", "2", "--same-frame"}, nullptr,
         {Answer(1, "Show", "Reward"), Answer(2, "ShowNotAvailable", "Reward"), Answer(1, "ShowSuccess", "Reward")},
         0, 1},
        {"no fill", {"reward"}, R"({"default": {"load": {"outcome": "error"}}})",
         {Answer(1, "ShowNotAvailable", "Reward")}, 0, 0},
        {"closed before the reward", {"reward"},
         R"({"default": {"show": {"steps": [{"step": "opened", "at": 0}, {"step": "closed", "at": 1}]}}})",
         {Answer(1, "Show", "Reward"), Answer(1, "Show", "Reward")}, 0, 0},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's script out of the next.
        testsupport::TempFolder scratch;
        std::vector<std::string> args = {"ads", "show"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.script) {
            testsupport::WriteFile(scratch / "ads-sdk.json", c.script);
            args.insert(args.end(), {"--settings", scratch / "ads-sdk.json"});
        }
        auto r = testsupport::RunProgram(KS_CLI_PATH, args, scratch / "stderr");
        ASSERT_EQ(r.exit, 0) << r.err;
        auto lines = JsonLines(r.out);
        ASSERT_FALSE(lines.empty());
        // The last line is the game's state and not an answer. It is copied before pop_back, which
        // would leave a reference to it dangling.
        const nlohmann::json last = lines.back();
        lines.pop_back();
        // Comparing whole vectors also catches an answer too many, too few or out of order.
        EXPECT_EQ(lines, c.answers);
        // Time running at full speed and sound not paused show that the ad gave the game back.
        EXPECT_EQ(last["timeScale"], 1.0);
        EXPECT_EQ(last["audioPaused"], false);
        EXPECT_NE(last["lastAdEvent"], "ShowRequest");
        EXPECT_EQ(last["totalInterSuccess"], c.interSuccesses);
        EXPECT_EQ(last["totalRewardSuccess"], c.rewardSuccesses);
    }
}

// The folder holds a script of its own while --settings names another. The run has to obey the
// second and still leave the first as it was.
TEST(AdsShowCommand, ADataFoldersOwnScriptIsPutBackAfterTheRun) {
    testsupport::TempFolder data;
    std::filesystem::create_directories(data / "sdk");
    const std::string own = R"({"default": {"load": {"latency": 0.25}}})";
    testsupport::WriteFile(data / "sdk/ads-sdk.json", own);
    testsupport::WriteFile(data / "nofill.json", R"({"default": {"load": {"outcome": "error"}}})");
    auto r = testsupport::RunProgram(
        KS_CLI_PATH, {"--data-dir", data.path(), "ads", "show", "reward", "--settings", data / "nofill.json"},
        data / "stderr");
    ASSERT_EQ(r.exit, 0) << r.err;
    // Only nofill.json makes a load fail, so this answer proves that it was in force during the
    // run.
    EXPECT_EQ(JsonLines(r.out).front(), Answer(1, "ShowNotAvailable", "Reward"));
    // The comparison is of the exact text, so a script written back with other spacing or key
    // order would fail.
    EXPECT_EQ(testsupport::ReadFile(data / "sdk/ads-sdk.json"), own);
}

}  // namespace ads_show_test

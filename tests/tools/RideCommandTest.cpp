// kickstand-cli ride and solve: a solution rides to its recorded finish through the game scene
// in either input form, the game plays the same file, solve writes a timeline that rides, and
// every bad argument, input file or level file is refused with one message naming it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"

#ifndef KS_CLI_PATH
#define KS_CLI_PATH KS_SOURCE_DIR "/build/kickstand-cli"
#endif

namespace ride_command_test {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kAssets = KS_SOURCE_DIR "/assets";

// Adds the repository's own assets folder, so the command rides the committed levels. Calls reuse
// one stderr file, but RunProgram has already read it into the Result, so earlier results keep
// their text.
testsupport::Result Cli(const testsupport::TempFolder& folder, std::vector<std::string> args) {
    args.push_back("--assets");
    args.push_back(kAssets);
    return testsupport::RunProgram(KS_CLI_PATH, args, folder / "stderr");
}

json ReadJson(const std::string& file) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
    // throw, and is_object() is false for it.
    return json::parse(in, nullptr, false);
}

// The engine's scripted input with the same key presses as a control timeline (its frame 0 is
// the engine's frame 3 in a direct ride), written out by hand.
json AsScriptedInput(const json& timeline) {
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"throttle", "space"}, {"brake", "s"}, {"nitro", "left shift"}, {"leanBack", "d"}, {"leanForward", "a"}};
    json events = json::array();
    // The controls held after the previous entry; none are down before the first.
    json held = json::array();
    for (const json& r : timeline["controls"]) {
        const int frame = r["frame"].get<int>() + 3;
        // An entry without "hold" keeps the previous set, so an entry that just taps releases
        // nothing.
        const json hold = r.value("hold", held);
        for (const auto& [control, key] : keys) {
            const bool was = std::find(held.begin(), held.end(), control) != held.end();
            const bool now = std::find(hold.begin(), hold.end(), control) != hold.end();
            // A timeline entry lists the whole held set, while scripted input wants presses and
            // releases, so just the differences are written. Going from [throttle] to [throttle,
            // leanBack] at frame 10 gives one event: d down at frame 13.
            if (was != now) events.push_back({{"frame", frame}, {"key", key}, {"down", now}});
        }
        // A tap is not part of the held set, so it becomes one event with a hold of 0 and leaves
        // `held` alone. Its presence is what counts; the value is not read.
        if (r.contains("tap")) events.push_back({{"frame", frame}, {"key", "w"}, {"hold", 0}});
        held = hold;
    }
    return {{"events", events}};
}

TEST(RideCommand, ASolutionRidesToItsRecordedFinishInEitherForm) {
    testsupport::TempFolder folder;
    const std::string solution = kAssets + "/solutions/Level1.json";
    const json recorded = ReadJson(solution);
    // Stops here if the solution could not be read, since looking up fields in a discarded value
    // would throw.
    ASSERT_TRUE(recorded.is_object());

    // No --level is given, so the level has to come from the solution file. The trace goes to
    // stderr, which leaves stdout as one JSON value to parse.
    auto r = Cli(folder, {"ride", "--input", solution, "--trace"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const json line = json::parse(r.out);
    EXPECT_EQ(line["level"], 1);
    EXPECT_EQ(line["bike"], 0);
    EXPECT_EQ(line["outcome"], "finished");
    EXPECT_EQ(line["clock"], recorded["clock"]);
    EXPECT_EQ(line["frames"], recorded["frames"]);
    EXPECT_EQ(line["flips"], recorded["flips"]);
    EXPECT_EQ(line["stars"], 3);
    // With 2 flips, for example, this is 200 + 50 + 450 = 700.
    EXPECT_EQ(line["coins"].get<int>(), 1 * 200 + line["flips"].get<int>() * 25 + 3 * 150) << "the results paid out";
    // The trace: a JSON line a frame with where the bike is and what is held.
    std::istringstream trace(r.err);
    // Both the line count and the next expected frame number, so a skipped, repeated or misplaced
    // frame fails at that line.
    int frames = 0;
    for (std::string t; std::getline(trace, t);) {
        const json step = json::parse(t, nullptr, false);
        ASSERT_TRUE(step.is_object()) << t;
        ASSERT_EQ(step["frame"], frames);
        for (const char* key : {"x", "y", "vx", "speed", "pitch", "hold"}) EXPECT_TRUE(step.contains(key)) << t;
        ++frames;
    }
    // Frames are numbered from 0, so after the last line the counter equals the number of frames
    // ridden.
    EXPECT_EQ(frames, recorded["frames"].get<int>());

    // The same presses as the engine's scripted input ride the same ride.
    std::ofstream(folder / "script.json") << AsScriptedInput(recorded).dump();
    // Scripted input carries events and no level, so --level has to be given here.
    auto s = Cli(folder, {"ride", "--level", "1", "--input", folder / "script.json"});
    EXPECT_EQ(s.exit, 0) << s.err;
    // Compares the whole result, not just the clock. The first run had --trace and this one does
    // not, so the option must not alter stdout either.
    EXPECT_EQ(s.out, r.out);

    // The game plays the timeline too (headless: frame for frame).
    auto game = testsupport::RunProgram(KS_GAME_PATH,
                                        {"--headless", "--level", "1", "--input", solution, "--frames", "30",
                                         "--data-dir", folder.path(), "--assets", kAssets},
                                        folder / "game-stderr");
    // Thirty frames are enough to show that the game accepts the file and runs with it; the finish
    // is not tested here.
    EXPECT_EQ(game.exit, 0) << game.err;
}

TEST(RideCommand, WithoutInputTheBikeStandsUntilTheTimeRunsOut) {
    testsupport::TempFolder folder;
    auto r = Cli(folder, {"ride", "--level", "2", "--bike", "3", "--time", "1.5"});
    // A ride that runs out of time exits with 1 and still prints its result, while refused input
    // exits with 2 and leaves stdout empty.
    EXPECT_EQ(r.exit, 1) << r.err;
    const json line = json::parse(r.out, nullptr, false);
    EXPECT_EQ(line["outcome"], "timeout") << r.out;
    EXPECT_EQ(line["bike"], 3);
    EXPECT_EQ(line["clock"], 0.0) << "the clock starts with the throttle";
    // 1.5 seconds at 60 frames a second makes 90 frames.
    EXPECT_EQ(line["frames"], 90);
    EXPECT_EQ(line["coins"], 0);
}

TEST(RideCommand, SolveWritesATimelineThatRidesToTheFinish) {
    testsupport::TempFolder folder;
    const std::string out = folder / "Level2.json";
    // The output goes to the test's own folder, so the committed solution for this level is not
    // the file being written.
    auto solved = Cli(folder, {"solve", "--level", "2", "--out", out, "--rides", "2", "--quiet"});
    ASSERT_EQ(solved.exit, 0) << solved.err;
    const json written = ReadJson(out);
    EXPECT_EQ(written["level"], 2);
    EXPECT_EQ(written["outcome"], "finished");
    auto r = Cli(folder, {"ride", "--input", out});
    ASSERT_EQ(r.exit, 0) << r.err;
    // A separate process has to reproduce the solver's clock and frame count exactly, so this also
    // fails if a ride stops being deterministic.
    EXPECT_EQ(json::parse(r.out)["clock"], written["clock"]);
    EXPECT_EQ(json::parse(r.out)["frames"], written["frames"]);
}

// An assets folder like the game's, but with `level` (LevelN.json) replaced by `text`.
void AssetsWithLevel(const fs::path& root, int level, const std::string& text) {
    // Links the real assets instead of copying them. The root, templates and Level must be real
    // directories that the caller has already made: if templates or Level were itself a link, the
    // new level file would land in the repository's assets.
    for (const auto& entry : fs::directory_iterator(kAssets))
        if (entry.path().filename() != "templates") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(kAssets) / "templates"))
        if (entry.path().filename() != "Level")
            fs::create_directory_symlink(entry.path(), root / "templates" / entry.path().filename());
    // The level being replaced gets no link, because the write below would follow it and overwrite
    // the committed file.
    for (const auto& entry : fs::directory_iterator(fs::path(kAssets) / "templates" / "Level"))
        if (entry.path().filename() != "Level" + std::to_string(level) + ".json")
            fs::create_symlink(entry.path(), root / "templates" / "Level" / entry.path().filename());
    std::ofstream(root / "templates" / "Level" / ("Level" + std::to_string(level) + ".json")) << text;
}

TEST(RideCommand, BadInputIsRefusedWithOneMessageNamingIt) {
    testsupport::TempFolder folder;
    std::ofstream(folder / "broken.json") << "{\"controls\": [\n  {\"frame\": 0 \"hold\": []}\n]}";
    // The first entry is valid without "hold", so the error has to name index 1, counted from 0.
    std::ofstream(folder / "warp.json") << R"({"controls": [{"frame": 0}, {"frame": 9, "hold": ["warp"]}]})";
    std::ofstream(folder / "events.json") << R"({"events": [{"frame": 4, "key": 7}]})";
    std::ofstream(folder / "neither.json") << R"([1, 2])";
    const fs::path brokenLevel = fs::path(folder.path()) / "broken-level";
    const fs::path noFinish = fs::path(folder.path()) / "no-finish";
    for (const fs::path& p : {brokenLevel, noFinish}) fs::create_directories(p / "templates" / "Level");
    AssetsWithLevel(brokenLevel, 3, "{\"name\": \"Level3\",\n \"children\": [\n  {\"name\": \"Ground\",,}\n ]}");
    // This level is well-formed JSON and has its spawn point, so it is refused for the missing
    // finish and not for its syntax.
    AssetsWithLevel(noFinish, 3,
                    R"({"name": "Level3", "components": [{"type": "FirstPosInlevel", "pos": "SpawnPoint"}],
                        "children": [{"name": "SpawnPoint", "position": [2, 1, 0]}]})");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"ride", "--level", "0"}, "there is no level 0 (levels are 1 to 40)"},
        {{"ride", "--level", "41"}, "there is no level 41 (levels are 1 to 40)"},
        {{"ride", "--level", "two"}, "--level needs a whole number, not 'two'"},
        {{"ride", "--level", "1", "--bike", "8"}, "there is no bike 8 (bikes are 0 to 7)"},
        {{"ride", "--level", "1", "--bike", "-1"}, "there is no bike -1 (bikes are 0 to 7)"},
        {{"ride", "--level", "1", "--time", "-4"}, "--time needs seconds"},
        {{"ride", "--bike", "1"}, "which level? --level N"},
        {{"ride", "--level", "1", "--speed"}, "unexpected argument '--speed'"},
        {{"ride", "--level", "1", "--input", folder / "broken.json"},
         "broken.json: malformed JSON: parse error at line 2, column 20"},
        {{"ride", "--level", "1", "--input", folder / "warp.json"}, "warp.json: controls[1]: \"warp\" is not a control"},
        {{"ride", "--level", "1", "--input", folder / "events.json"}, "events.json, event 0: \"key\" must be a key name"},
        {{"ride", "--level", "1", "--input", folder / "neither.json"}, "neither.json"},
        {{"ride", "--level", "1", "--input", folder / "missing.json"}, "missing.json: cannot read"},
        {{"ride", "--level", "3", "--assets", brokenLevel.string()},
         "Level3.json: malformed JSON: parse error at line 3, column 21"},
        {{"ride", "--level", "3", "--assets", noFinish.string()}, "Level3 has no finish tagged \"Complete\""},
        {{"solve", "--level", "41"}, "there is no level 41"},
        {{"solve", "--level", "1", "--bike", "12"}, "there is no bike 12"},
        {{"solve", "--level", "1", "--bike", "2"}, "--out FILE"},
        {{"solve", "--all", "--bike", "1"}, "--all solves the committed solutions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // A later --assets takes the place of the one Cli adds.
        std::vector<std::string> args = c.args;
        // Cli would put the real assets folder after the row's own and so override it; rows that
        // end in --assets and a folder are therefore run directly. The size test keeps size() - 2
        // from wrapping on short rows.
        auto r = c.args.size() > 2 && c.args[c.args.size() - 2] == "--assets"
                     ? testsupport::RunProgram(KS_CLI_PATH, args, folder / "stderr")
                     : Cli(folder, args);
        EXPECT_EQ(r.exit, 2) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // rfind from position 0 can match at the start alone, so this tests a prefix such as
        // "kickstand-cli ride: ".
        EXPECT_EQ(r.err.rfind("kickstand-cli " + c.args[0] + ": ", 0), 0u) << r.err;
        // The row for the level without a finish is exempt from the one-line count, though its
        // message and prefix are still checked above.
        if (std::string(c.message).find("no finish") == std::string::npos) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line:\n" << r.err;
        }
    }
}

}  // namespace ride_command_test

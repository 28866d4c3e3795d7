// The game program's services as a player's data folder keeps them: the save file written and
// read back by the next run, and the log of the calls to the outside services that
// `kickstand-cli analytics` reads, filters and empties.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"

#ifndef KS_CLI_PATH
// Both program paths fall back to the build folder under the source tree when the build does not
// define them.
#define KS_CLI_PATH KS_SOURCE_DIR "/build/kickstand-cli"
#endif
#ifndef KS_GAME_PATH
#define KS_GAME_PATH KS_SOURCE_DIR "/build/kickstand"
#endif

namespace services_program_test {

using testsupport::Result;
using testsupport::TempFolder;

// The services' start takes about 30 frames (the splash's pauses and the answers); the menu
// follows.
Result Game(const TempFolder& install, const TempFolder& files, int frames = 60) {
    // Runs the game from its LoadScene in the install folder, which plays the part of the player's
    // data. Its stderr goes to a file of its own, so it never mixes with the tool's messages that
    // Err reads.
    return testsupport::RunProgram(
        KS_GAME_PATH,
        {"--headless", "--scene", "LoadScene", "--frames", std::to_string(frames), "--data-dir", install.path()},
        files / "game-stderr");
}

// Puts --data-dir ahead of the subcommand, as an option of the tool itself, so callers pass only
// the command and its own arguments.
Result Cli(const TempFolder& install, const TempFolder& files, std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", install.path()});
    return testsupport::RunProgram(KS_CLI_PATH, args, files / "stderr");
}

// Tells what the latest Cli call wrote to stderr. The tests count newlines after several calls in
// a row, so the file must hold one run's text and not a growing log.
std::string Err(const TempFolder& files) { return testsupport::ReadFile(files / "stderr"); }

// Moves on by one character after a match, so overlapping ones count too: "ana" in "banana" is
// found at 1 and 3 and gives 2. The part must not be empty, as that would match at each position.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Two runs share one install folder: the first finds no save file and creates it, the second loads
// it. The dumps taken after each run show which marks change.
TEST(ServicesProgram, TheSaveFileIsWrittenByOneRunAndReadByTheNext) {
    TempFolder install, files;
    ASSERT_EQ(Game(install, files).exit, 0) << testsupport::ReadFile(files / "game-stderr");
    const std::string save = install / "com.kickstand.game.gd";
    ASSERT_TRUE(std::filesystem::is_regular_file(save));
    Result first = Cli(install, files, {"save", "dump", save});
    ASSERT_EQ(first.exit, 0) << Err(files);
    EXPECT_NE(first.out.find("userData._isFirstTime=true"), std::string::npos);
    // The newline in the pattern keeps a version such as 10 from matching.
    EXPECT_NE(first.out.find("userData._versionCurrent=1\n"), std::string::npos);
    EXPECT_NE(first.out.find("userData._isNew=true"), std::string::npos);

    // The install folder is left as the first run made it; a fresh one would make this a first
    // launch again.
    ASSERT_EQ(Game(install, files).exit, 0);
    Result second = Cli(install, files, {"save", "dump", save});
    ASSERT_EQ(second.exit, 0) << Err(files);
    // A loaded file is no first launch; the same build keeps the install's new-player mark.
    EXPECT_NE(second.out.find("userData._isFirstTime=false"), std::string::npos);
    EXPECT_NE(second.out.find("userData._isNew=true"), std::string::npos);
}

TEST(ServicesProgram, TheAnalyticsLogIsFilteredByServiceCallAndNameAndCanBeEmptied) {
    TempFolder install, files;
    ASSERT_EQ(Game(install, files).exit, 0);
    // Read before the tool is called, so the unfiltered output can be compared with the file as
    // the game left it.
    const std::string log = testsupport::ReadFile(install / "analytics.jsonl");
    ASSERT_FALSE(log.empty());
    // The developer key is a setting: never in the log, nor on the console.
    EXPECT_EQ(log.find("kS7pQ2mV9sLr4TbN8wYc3Z"), std::string::npos);
    EXPECT_EQ(testsupport::ReadFile(files / "game-stderr").find("kS7pQ2mV9sLr4TbN8wYc3Z"),
              std::string::npos);

    Result all = Cli(install, files, {"analytics"});
    EXPECT_EQ(all.exit, 0) << Err(files);
    // With no filter the log is passed through unchanged, byte for byte.
    EXPECT_EQ(all.out, log);
    // Filters given together must both hold: --sdk firebase with an unknown --name prints nothing,
    // though the first_start row shows there are firebase calls. A filter without matches is still
    // a success.
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } filters[] = {
        {{"--name", "first_start"},
         "{\"sdk\":\"firebase\",\"call\":\"logEvent\",\"name\":\"first_start\",\"params\":[]}\n"},
        {{"--sdk", "remote-config", "--call", "fetch"},
         "{\"sdk\":\"remote-config\",\"call\":\"fetch\",\"cacheExpirationHours\":12,\"served\":"
         "\"network\"}\n"},
        {{"--sdk", "adrevenue", "--call", "start"}, "{\"sdk\":\"adrevenue\",\"call\":\"start\"}\n"},
        {{"--sdk", "firebase", "--name", "no_such_event"}, ""},
    };
    for (const auto& f : filters) {
        std::vector<std::string> args = {"analytics"};
        args.insert(args.end(), f.args.begin(), f.args.end());
        Result r = Cli(install, files, args);
        EXPECT_EQ(r.exit, 0) << f.args[1];
        // Compares the full output, so a second matching call in the log would fail the row as
        // well as a missing one.
        EXPECT_EQ(r.out, f.expected) << f.args[1];
    }

    // A line that is not JSON is named by its number; the others are still printed.
    testsupport::WriteFile(install / "analytics.jsonl",
                           "{\"sdk\":\"firebase\",\"call\":\"logEvent\",\"name\":\"a\"}\nnot json\n"
                           "[1]\n{\"sdk\":\"firebase\",\"call\":\"logEvent\",\"name\":\"b\"}\n");
    Result bad = Cli(install, files, {"analytics", "--call", "logEvent"});
    EXPECT_EQ(bad.exit, 2);
    EXPECT_EQ(Count(bad.out, "\n"), 2);
    EXPECT_NE(Err(files).find("analytics.jsonl:2: not a JSON object"), std::string::npos)
        << Err(files);
    EXPECT_NE(Err(files).find("analytics.jsonl:3: not a JSON object"), std::string::npos)
        << Err(files);

    // After clearing, the log must read back as empty and a further listing must print nothing.
    Result cleared = Cli(install, files, {"analytics", "clear"});
    EXPECT_EQ(cleared.exit, 0);
    EXPECT_EQ(testsupport::ReadFile(install / "analytics.jsonl"), "");
    EXPECT_EQ(Cli(install, files, {"analytics"}).out, "");
}

TEST(ServicesProgram, AnalyticsRefusesBadArgumentsAndReadsNoLogAsEmpty) {
    TempFolder install, files;
    // No game has run in this folder, so there is no log yet; that counts as an empty one and not
    // as an error.
    Result none = Cli(install, files, {"analytics", "--sdk", "firebase"});
    EXPECT_EQ(none.exit, 0);
    EXPECT_EQ(none.out, "");
    // The rows are an option the command does not know, an option without its value, and a surplus
    // word after clear.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"analytics", "--level", "3"},
                                               {"analytics", "--name"},
                                               {"analytics", "clear", "now"}}) {
        Result r = Cli(install, files, args);
        EXPECT_EQ(r.exit, 2) << args[1];
        EXPECT_EQ(Count(Err(files), "\n"), 1) << Err(files);
    }
    // A folder under the log's name exists but cannot be read as a file, so it must be reported,
    // unlike a log that is absent.
    std::filesystem::create_directory(install / "analytics.jsonl");
    Result folder = Cli(install, files, {"analytics"});
    EXPECT_EQ(folder.exit, 2);
    EXPECT_NE(Err(files).find("analytics.jsonl"), std::string::npos);
}

}  // namespace services_program_test

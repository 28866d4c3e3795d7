/*
 * Starts the game program with one argument list per table row, then compares the exit status and
 * looks for a fragment in each output stream. Headless runs, --version and --help must end with 0,
 * unusable arguments with 2.
 */
#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"

namespace game_program_test {

struct Case {
    std::vector<std::string> args;
    int exit;
    const char* inOut;  // expected in stdout ("" for nothing)
    const char* inErr;  // expected in stderr
};

TEST(GameProgram, OptionsHeadlessRunsAndBadArguments) {
    testsupport::TempFolder data;
    const Case cases[] = {
        {{"--headless", "--frames", "30", "--data-dir", data.path()}, 0, "", ""},
        {{"--headless", "--seconds", "0.5", "--data-dir", data.path()}, 0, "", ""},
        // A test scene instead of the build's first: it plays (its screen fitting says so).
        {{"--headless", "--frames", "10", "--scene", "test/ui_anim", "--data-dir", data.path()}, 0, "",
         "Screen Landscape scaleRatio"},
        {{"--version"}, 0, "kickstand 1.0.0 (build 1)", ""},
        {{"--help"}, 0, "--headless", ""},
        {{"--frames"}, 2, "", "needs a number"},
        {{"--frames", "ten"}, 2, "", "not 'ten'"},
        {{"--bogus"}, 2, "", "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        // Several rows begin with --headless and share this label, so the printed stream helps
        // tell them apart.
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
        auto r = testsupport::RunProgram(KS_GAME_PATH, c.args, data / "stderr");
        EXPECT_EQ(r.exit, c.exit) << r.err;
        // Searching for an empty string succeeds at position 0, so a row with "" makes no demand
        // on that stream.
        EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    }
}

}  // namespace game_program_test

/*
 * Runs the game program headless once per table row and checks its exit status and a fragment of
 * its stderr. Rows that start a level expect 0, and rows naming a level, bike or script the game
 * cannot use expect 2.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/RunProgram.h"

namespace game_level_option_test {

struct Case {
    std::vector<std::string> args;
    int exit;
    const char* inErr;  // expected in stderr ("" for anything)
};

TEST(GameLevelOption, RidesALevelDirectlyAndRefusesWhatTheGameLacks) {
    testsupport::TempFolder data;
    std::ofstream(data / "throttle.json") << R"({"events": [{"time": 0.1, "key": "space", "down": true}]})";
    // The misspelt literal `tru` makes this invalid JSON, so the run that reads it must fail with
    // a message naming the file.
    std::ofstream(data / "broken.json") << R"({"events": [{"time": 0.1, "key": "space", "down": tru}]})";
    const std::string dir = data.path();
    const Case cases[] = {
        {{"--headless", "--level", "3", "--frames", "60", "--data-dir", dir}, 0, ""},
        {{"--headless", "--level", "1", "--bike", "2", "--input", data / "throttle.json", "--frames", "60",
          "--data-dir", dir}, 0, ""},
        {{"--headless", "--level", "41", "--frames", "5", "--data-dir", dir}, 2, "from 1 to 40, not 41"},
        {{"--headless", "--level", "0", "--frames", "5", "--data-dir", dir}, 2, "from 1 to 40, not 0"},
        {{"--headless", "--level", "2", "--bike", "99", "--frames", "5", "--data-dir", dir}, 2, "no bike 99"},
        {{"--headless", "--level", "two"}, 2, "whole number, not 'two'"},
        {{"--headless", "--level", "2", "--input", data / "broken.json", "--frames", "5", "--data-dir", dir}, 2,
         "broken.json"},
    };
    for (const auto& c : cases) {
        // Labels a failure with the words after --headless, such as "--level 41".
        SCOPED_TRACE(c.args.size() > 2 ? c.args[1] + " " + c.args[2] : "");
        auto r = testsupport::RunProgram(KS_GAME_PATH, c.args, data / "stderr");
        EXPECT_EQ(r.exit, c.exit) << r.err;
        // An empty inErr is found at position 0, so those rows pass whatever stderr holds.
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    }
}

}  // namespace game_level_option_test

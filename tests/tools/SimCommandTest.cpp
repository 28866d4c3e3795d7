// kickstand-cli sim: a scene run headless prints each step's poses, the same every run.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"

#ifndef KS_CLI_PATH
// Fallback for a build that does not define the tool's path.
#define KS_CLI_PATH KS_SOURCE_DIR "/build/kickstand-cli"
#endif

namespace sim_command_test {

// Holds one run's result both as raw text, for comparing runs, and as one JSON value per output
// line, for looking at single poses.
struct SimOutput {
    int exit = -1;
    std::vector<nlohmann::json> lines;
    std::string out, err;
};

// Runs `kickstand-cli sim ARGS --assets <source assets>` (no shell).
SimOutput Sim(const testsupport::TempFolder& folder, std::vector<std::string> args) {
    // The caller's arguments keep their order between the subcommand and the assets folder, so a
    // list ending in --watch names is followed by another option.
    args.insert(args.begin(), "sim");
    args.push_back("--assets");
    args.push_back(KS_SOURCE_DIR "/assets");
    auto r = testsupport::RunProgram(KS_CLI_PATH, args, folder / "stderr");
    SimOutput result;
    result.exit = r.exit;
    result.out = r.out;
    result.err = r.err;
    std::istringstream in(result.out);
    // Parsing with exceptions off turns a line that is not JSON into a discarded value, so a
    // malformed line does not throw here and a test can check for it.
    for (std::string line; std::getline(in, line);) result.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return result;
}

TEST(SimCommand, BoxDropFallsAsGravityHasIt) {
    testsupport::TempFolder folder;
    SimOutput r = Sim(folder, {"test/box_drop", "--seconds", "1", "--watch", "Box"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // One second in steps of 0.02 s makes 50 steps, with one line each for the single watched
    // object.
    ASSERT_EQ(r.lines.size(), 50u);
    const nlohmann::json& last = r.lines.back();
    ASSERT_FALSE(last.is_discarded());
    EXPECT_EQ(last["name"], "Box");
    EXPECT_NEAR(last["t"].get<double>(), 1.0, 1e-9);
    // Stepped (velocity first, then position): g·dt²·n(n+1)/2 after n steps, g·t²/2 + g·dt·t/2.
    EXPECT_NEAR(last["position"][1].get<double>(), 10 - 9.81 * 0.02 * 0.02 * 50 * 51 / 2, 1e-3);
    EXPECT_NEAR(last["velocity"][1].get<double>(), -9.81, 1e-3);
}

// Watches two objects over 100 steps, hence 200 lines. Within a step the body comes before the
// wheel, so the last line is the wheel's and the one before it the body's at the same moment.
TEST(SimCommand, WheelRigReportsSpinAndTwoRunsMatch) {
    testsupport::TempFolder folder;
    std::vector<std::string> args{"test/wheel_rig", "--seconds", "2", "--watch", "Rig", "RearWheel"};
    SimOutput first = Sim(folder, args);
    ASSERT_EQ(first.exit, 0) << first.err;
    ASSERT_EQ(first.lines.size(), 200u);
    const nlohmann::json& wheel = first.lines.back();
    EXPECT_EQ(wheel["name"], "RearWheel");
    EXPECT_TRUE(wheel["grounded"].get<bool>());
    EXPECT_GT(wheel["rpm"].get<double>(), 50);
    EXPECT_GT(first.lines[first.lines.size() - 2]["position"][2].get<double>(), 1);  // the rig drove off
    EXPECT_FALSE(first.lines[0].contains("rpm"));  // the body is no wheel
    // Repeats the run with the same arguments and compares the raw text, so even a difference in
    // the last printed digit fails.
    SimOutput second = Sim(folder, args);
    EXPECT_EQ(first.out, second.out);
}

// A scene goes by its name or its file's path; one that cannot be loaded is bad input.
TEST(SimCommand, ASceneByPathRunsAndAnUnknownSceneOrObjectFailsWithOneLine) {
    testsupport::TempFolder folder;
    SimOutput byName = Sim(folder, {"test/box_drop", "--seconds", "0.1", "--watch", "Box"});
    SimOutput byPath = Sim(folder, {KS_SOURCE_DIR "/assets/scenes/test/box_drop.json", "--seconds", "0.1", "--watch", "Box"});
    ASSERT_EQ(byPath.exit, 0) << byPath.err;
    // Guards the comparison below, which two empty outputs would also satisfy.
    EXPECT_FALSE(byPath.out.empty());
    EXPECT_EQ(byPath.out, byName.out);
    struct Case {
        std::vector<std::string> args;
        std::string inErr;
    };
    // Each row spoils one thing: the scene's name, the scene's path, the watched object, or the
    // required duration.
    const Case cases[] = {
        {{"test/no_such_scene", "--seconds", "1"}, "cannot load scene test/no_such_scene: "},
        {{folder / "no_such_scene.json", "--seconds", "1"}, "no_such_scene.json: not found"},
        {{"test/box_drop", "--seconds", "1", "--watch", "Nobody"}, "has no object named Nobody"},
        {{"test/box_drop", "--watch", "Box"}, "--seconds is required"},
    };
    for (const Case& c : cases) {
        SimOutput r = Sim(folder, c.args);
        EXPECT_EQ(r.exit, 2) << c.args[0];
        // A refused run must not leave partial poses on stdout, even where the scene itself loads
        // and only the watched name is wrong.
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
        // The fragment check above already demands some text, so this holds only for a message of
        // one finished line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

}  // namespace sim_command_test

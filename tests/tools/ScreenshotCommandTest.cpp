// kickstand-cli screenshot after an input script: the game plays on from the scene as the
// script has it, and the picture shows where it got to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PreferenceStore.h"
#include "engine/render/Picture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace screenshot_command_test {

using testsupport::Result;

Result Cli(const std::vector<std::string>& args, const testsupport::TempFolder& scratch) {
    return testsupport::RunProgram(KS_CLI_PATH, args, scratch / "stderr");
}

// Light (a filled tile) or dark (the backdrop through an outline).
bool Light(const engine::Picture& p, int x, int yFromTop) {
    const engine::Color32 c = p.At(x, yFromTop);
    return c.r > 180 && c.g > 180 && c.b > 180;
}

TEST(ScreenshotCommand, AScriptLeadsFromTheMenuToTheLevelListThatShowsTheProgress) {
    testsupport::TempFolder scratch, data;
    {
        engine::PreferenceStore store(engine::PreferenceStore::FileIn(data.path()));
        store.SetInt("Levels", 1);  // level 1 done, level 2 next
    }
    // Escape closes the daily reward of a first start, then the Play button.
    testsupport::WriteFile(scratch / "play.json", R"({"events": [
        {"frame": 5, "key": "escape", "hold": 0},
        {"frame": 10, "pointer": [640, 90], "button": 0, "hold": 0.05}]})");
    const Result r = Cli({"screenshot", "MainMenu", "--input", scratch / "play.json", "--out",
                          scratch / "list.png", "--frames", "20", "--data-dir", data.path()},
                         scratch);
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("of MainMenu"), std::string::npos) << r.out;
    auto picture = engine::Picture::Read(scratch / "list.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 1280);
    // The first row of tiles, near their lower left corners (clear of the numbers): levels 1
    // and 2 filled, 3 an outline.
    EXPECT_TRUE(Light(*picture, 45, 262));
    EXPECT_TRUE(Light(*picture, 293, 262));
    EXPECT_FALSE(Light(*picture, 541, 262));
    // The next level's gold frame, just above its tile.
    const engine::Color32 frame = picture->At(392, 144);
    EXPECT_GT(frame.r, 200);
    EXPECT_LT(frame.b, 100);
    // The menu's start wrote to the data folder given, and only there.
    engine::PreferenceStore store(engine::PreferenceStore::FileIn(data.path()));
    EXPECT_EQ(store.GetInt("First_Start", 0), 1);
}

// The path of a scene's file is that scene: the same picture as by its name, not an empty one.
TEST(ScreenshotCommand, ASceneByThePathOfItsFileIsDrawnAsByItsName) {
    testsupport::TempFolder scratch;
    const std::string byPath = KS_SOURCE_DIR "/assets/scenes/test/render.json";
    for (const std::string& scene : {std::string("test/render"), byPath}) {
        const std::string png = scratch / (scene == byPath ? "path.png" : "name.png");
        const Result r = Cli({"screenshot", scene, "--out", png, "--size", "320x180"}, scratch);
        ASSERT_EQ(r.exit, 0) << r.err;
        EXPECT_NE(r.out.find("of test/render"), std::string::npos) << r.out;
    }
    auto byName = engine::Picture::Read(scratch / "name.png");
    auto fromFile = engine::Picture::Read(scratch / "path.png");
    ASSERT_TRUE(byName && fromFile);
    EXPECT_EQ(byName->rgba, fromFile->rgba);
    const engine::Color32 sky = fromFile->At(160, 10);  // the backdrop above the horizon
    EXPECT_GT(sky.b, 150) << "a black picture";
}

TEST(ScreenshotCommand, ScriptsThatCannotBeReadOrNeverFinishAreReported) {
    testsupport::TempFolder scratch;
    testsupport::WriteFile(scratch / "wait.json", R"({"events": [{"scene": "GameManager"}]})");
    testsupport::WriteFile(scratch / "bad.json", R"({"events": [{"frame": 1, "kee": "a"}]})");
    const struct {
        std::vector<std::string> args;
        int exit;
        std::string inErr;
    } cases[] = {
        {{"--input", scratch / "wait.json", "--timeout", "0.5"},
         1,
         "was not done after 0.5 s (it waits for the scene GameManager)"},
        {{"--input", scratch / "bad.json"}, 2, "bad.json, event 0"},
        {{"--input", scratch / "missing.json"}, 2, "missing.json: cannot read the file (not found)"},
        {{"--input"}, 2, "--input needs a file"},
        {{"--timeout", "0"}, 2, "--timeout needs seconds > 0"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"screenshot", "LoadScene", "--out", scratch / "x.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = Cli(args, scratch);
        EXPECT_EQ(r.exit, c.exit) << c.inErr << "\n" << r.err;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    }
}

}  // namespace screenshot_command_test

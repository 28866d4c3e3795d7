// Bad input to kickstand and kickstand-cli: an option that cannot be, a file or scene that is
// missing, malformed, a named pipe or a folder. Each exits 2 at once with a message naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/NamedPipe.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace bad_input_test {

// Runs a table of bad command lines against the two programs and holds each to the same outcome:
// exit code 2, an expected piece of text in stderr and no picture written. The test first lays out
// the bad files the table refers to, then starts each case with RunProgram inside
// ReturnsWithoutAWriter, so a program that blocks on the named pipe fails its case and the loop
// goes on. All cases share the files, the pipe and the picture path, so no case may change them.
struct Case {
    const char* program;
    std::vector<std::string> args;
    // Matched as a substring, so an entry can leave out the temporary folder's path and give just
    // the file name and the reason.
    std::string inErr;  // expected in stderr
};

TEST(BadInput, EveryProgramRefusesItWithExitTwoAndTheReason) {
    // The game gets a data folder of its own, apart from the bad files in scratch.
    testsupport::TempFolder scratch, data;
    const std::string pipe = testsupport::MakeNamedPipe(scratch / "pipe.json");
    std::filesystem::create_directory(scratch / "folder.json");
    // This is well-formed JSON with one wrong name in it. As input it fails on the key, and as ads
    // settings it fails on the field "events".
    testsupport::WriteFile(scratch / "spacebar.json", R"({"events": [{"frame": 1, "key": "spacebar", "hold": 0}]})");
    // An empty array is valid JSON but fits none of its uses: as input it has no events, as a
    // scene it is not one, and as the ads script it is not an object.
    testsupport::WriteFile(scratch / "empty.json", "[]");
    const std::string game = KS_GAME_PATH, cli = KS_CLI_PATH, out = scratch / "x.png";
    // The game's runs are headless and stop soon should they go on.
    const std::vector<std::string> run = {"--headless", "--frames", "5", "--data-dir", data.path()};
    // Puts the common options in front of a case's own: {"--bike", "3"} becomes --headless
    // --frames 5 --data-dir, the folder, --bike 3. The list is taken by value, so it can be
    // changed and returned.
    auto gameWith = [&](std::vector<std::string> args) {
        args.insert(args.begin(), run.begin(), run.end());
        return args;
    };
    // Numbers are tried just outside their limits: level 41 where 1 to 40 is allowed, counts 0 and
    // 101 where 1 to 100 is. Values such as "3x", "7x" and "2x" begin with a digit, so they are
    // refused only if the whole text has to be a number. The pipe goes to each kind of reader:
    // input, scene, save and settings.
    const Case cases[] = {
        {"kickstand", gameWith({"--bike", "3"}), "--bike picks the bike of a ride: give the level too"},
        {"kickstand", gameWith({"--input", scratch / "spacebar.json"}),
         "spacebar.json, event 0: \"spacebar\" is not the name of a key"},
        {"kickstand", gameWith({"--input", scratch / "empty.json"}), "empty.json: no events"},
        {"kickstand", gameWith({"--level", "2", "--input", pipe}), "pipe.json: cannot read the file (a named pipe"},
        {"kickstand", gameWith({"--input", scratch / "folder.json"}), "folder.json: cannot read the file (a directory"},
        {"kickstand", gameWith({"--assets", scratch / "no-assets"}), "no-assets/settings/project.json: not found"},
        {"kickstand", gameWith({"--scene", "Nope"}), "cannot load scene Nope: "},
        {"kickstand", gameWith({"--scene", pipe}), "cannot load " + pipe + ": a named pipe"},
        {"kickstand", gameWith({"--scene", "test/ui_anim", "--level", "2"}), "--level and --scene each choose"},
        {"kickstand-cli", {"frobnicate"}, "unknown command 'frobnicate'"},
        {"kickstand-cli", {"save", "dump", pipe}, pipe + ": a named pipe, not a regular file"},
        {"kickstand-cli", {"save", "dump", scratch / "folder.json"}, "folder.json: a directory, not a regular file"},
        {"kickstand-cli", {"save", "dump", scratch / "absent.gd"}, "absent.gd: not found"},
        {"kickstand-cli", {"save", "write", pipe, scratch / "out.gd"}, pipe + ": a named pipe"},
        {"kickstand-cli", {"save", "load"}, "usage: save dump FILE"},
        {"kickstand-cli", {"screenshot", "Nope", "--out", out}, "cannot load scene Nope: "},
        {"kickstand-cli", {"screenshot", pipe, "--out", out}, "cannot load " + pipe + ": a named pipe"},
        {"kickstand-cli", {"screenshot", scratch / "empty.json", "--out", out}, "empty.json: not a scene"},
        {"kickstand-cli", {"screenshot", "MainMenu", "--out", out, "--input", scratch / "spacebar.json"},
         "\"spacebar\" is not the name of a key"},
        {"kickstand-cli", {"screenshot", "MainMenu", "--out", out, "--frames", "3x"}, "--frames needs a number"},
        {"kickstand-cli", {"screenshot", "MainMenu", "--out", out, "--size", "640x480x"}, "--size needs"},
        {"kickstand-cli", {"sim", "Nope", "--seconds", "1"}, "cannot load scene Nope: "},
        {"kickstand-cli", {"sim", pipe, "--seconds", "1"}, "cannot load " + pipe + ": a named pipe"},
        {"kickstand-cli", {"ride", "--level", "1", "--input", scratch / "spacebar.json"}, "\"spacebar\" is not the name"},
        {"kickstand-cli", {"ride", "--level", "1", "--input", scratch / "empty.json"}, "empty.json: no events"},
        {"kickstand-cli", {"ride", "--level", "1", "--input", pipe}, "pipe.json: cannot read the file (a named pipe"},
        {"kickstand-cli", {"levels", "regenerate"}, "unknown subcommand 'regenerate'"},
        {"kickstand-cli", {"levels", "difficulty", "41"}, "difficulty: level 41 is outside 1 to 40"},
        {"kickstand-cli", {"levels", "difficulty", "7x"}, "difficulty: '7x' is not a level number"},
        {"kickstand-cli", {"ads", "settings", "--settings", pipe}, pipe + ": a named pipe"},
        {"kickstand-cli", {"ads", "settings", "--settings", scratch / "absent.json"}, "absent.json not found"},
        {"kickstand-cli", {"ads", "settings", "--settings", scratch / "spacebar.json"},
         "spacebar.json', field 'events': no such field"},
        {"kickstand-cli", {"ads", "settings", "--settings"}, "--settings needs a file"},
        {"kickstand-cli", {"ads", "frobnicate"}, "unknown subcommand 'frobnicate'"},
        {"kickstand-cli", {"ads", "show", "banner"}, "unknown kind 'banner' (inter, reward)"},
        {"kickstand-cli", {"ads", "show", "reward", "--count", "0"}, "--count needs a number of requests from 1 to 100"},
        {"kickstand-cli", {"ads", "show", "inter", "--count", "101"}, "--count needs a number of requests from 1 to 100"},
        {"kickstand-cli", {"ads", "show", "inter", "--count", "2x"}, "--count needs a number of requests from 1 to 100"},
        {"kickstand-cli", {"ads", "show", "reward", "--settings", pipe}, pipe + ": a named pipe"},
        {"kickstand-cli", {"ads", "show", "reward", "--settings", scratch / "empty.json"},
         "empty.json: not a JSON object"},
        {"kickstand-cli", {"ads", "show", "reward", "--seconds", "-1"}, "--seconds needs a number of seconds"},
    };
    for (const Case& c : cases) {
        // The full command line goes into the trace, since the checks below are the same for each
        // case and would not tell which one failed.
        std::string shown = c.program;
        for (const std::string& a : c.args) shown += " " + a;
        SCOPED_TRACE(shown);
        // Declared outside the lambda because the lambda fills it on another thread.
        // ReturnsWithoutAWriter waits for that thread to finish before it returns, so the checks
        // below read a complete result.
        testsupport::Result r;
        // Each case is watched, even one that never touches the pipe, because the release only has
        // an effect on a process waiting to read it.
        EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(pipe, [&] {
            // Turning one side into a std::string compares the text; two plain pointers would
            // compare addresses.
            r = testsupport::RunProgram(c.program == std::string("kickstand") ? game : cli, c.args, scratch / "stderr");
        }));
        // A program that could not be started or was ended by a signal reports -1, so a crash does
        // not pass as a refusal.
        EXPECT_EQ(r.exit, 2) << r.err;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
        // No case removes this file, so a picture written by one case makes the later ones fail
        // too. Look at the first failure.
        EXPECT_FALSE(std::filesystem::exists(out)) << "a picture of nothing";
    }
}

}  // namespace bad_input_test

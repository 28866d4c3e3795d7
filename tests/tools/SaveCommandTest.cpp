// kickstand-cli save: dump a save file as the fixtures' listing, refuse bad files with one
// line, and write a save file from a dump.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

#ifndef KS_CLI_PATH
#define KS_CLI_PATH KS_SOURCE_DIR "/build/kickstand-cli"
#endif

extern char** environ;

namespace save_command_test {

const std::string kFixtures = KS_SOURCE_DIR "/tests/data/fixtures/savefile/";

struct Output {
    int exit = -1;
    std::string out;
    std::string err;
};

// Runs `kickstand-cli save ARGS` (no shell), both outputs into files of the folder.
Output Save(const testsupport::TempFolder& folder, std::vector<std::string> args) {
    args.insert(args.begin(), "save");
    std::string program = KS_CLI_PATH;
    std::vector<char*> argv{program.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = folder / "stdout", err = folder / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Output result;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = testsupport::ReadFile(out);
    result.err = testsupport::ReadFile(err);
    return result;
}

TEST(SaveCommand, DumpPrintsTheListingOfTheFixture) {
    testsupport::TempFolder folder;
    for (const char* name : {"custom", "random-2"}) {
        Output r = Save(folder, {"dump", kFixtures + name + ".gd"});
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.out, testsupport::ReadFile(kFixtures + name + ".expected")) << name;
    }
}

TEST(SaveCommand, RejectedFilesGiveOneLineAndAFailingExit) {
    testsupport::TempFolder folder;
    testsupport::WriteFile(folder / "cut.gd",
                           testsupport::ReadFile(kFixtures + "custom.gd").substr(0, 900));
    for (const std::string& path :
         {kFixtures + "wrong-root.gd", folder / "cut.gd", folder / "absent.gd"}) {
        Output r = Save(folder, {"dump", path});
        EXPECT_NE(r.exit, 0) << path;
        EXPECT_TRUE(r.out.empty()) << path;
        ASSERT_FALSE(r.err.empty()) << path;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

TEST(SaveCommand, WriteMakesASaveFileFromADump) {
    testsupport::TempFolder folder;
    Output w = Save(folder, {"write", kFixtures + "random-4.expected", folder / "out.gd"});
    ASSERT_EQ(w.exit, 0) << w.err;
    Output d = Save(folder, {"dump", folder / "out.gd"});
    EXPECT_EQ(d.out, testsupport::ReadFile(kFixtures + "random-4.expected"));
    testsupport::WriteFile(folder / "bad.txt", "root=GameData\nuserData.nitro=many\n");
    Output bad = Save(folder, {"write", folder / "bad.txt", folder / "bad.gd"});
    EXPECT_NE(bad.exit, 0);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
}

}  // namespace save_command_test

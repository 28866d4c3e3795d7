// kickstand-cli save: dump a save file as the fixtures' listing, refuse bad files with one
// line, and write a save file from a dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunProgram.h"

#ifndef KS_CLI_PATH
// Fallback for a build that does not define the tool's path.
#define KS_CLI_PATH KS_SOURCE_DIR "/build/kickstand-cli"
#endif

namespace save_command_test {

// Ends in a slash, so a file name can be appended directly.
const std::string kFixtures = KS_SOURCE_DIR "/tests/data/fixtures/savefile/";

using Output = testsupport::Result;

// Runs `kickstand-cli save ARGS` (no shell), both outputs into files of the folder.
Output Save(const testsupport::TempFolder& folder, std::vector<std::string> args) {
    args.insert(args.begin(), "save");
    return testsupport::RunProgram(KS_CLI_PATH, args, folder / "stderr");
}

// Compares the whole output with the .expected file beside each fixture, so a change to the
// listing's format needs those files updated too.
TEST(SaveCommand, DumpPrintsTheListingOfTheFixture) {
    testsupport::TempFolder folder;
    for (const char* name : {"custom", "random-2"}) {
        Output r = Save(folder, {"dump", kFixtures + name + ".gd"});
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.out, testsupport::ReadFile(kFixtures + name + ".expected")) << name;
    }
}

TEST(SaveCommand, RejectedFilesGiveOneLineAndTheExitOfBadInput) {
    testsupport::TempFolder folder;
    // Keeps the first 900 bytes of a good fixture, giving a file that starts correctly and breaks
    // off.
    testsupport::WriteFile(folder / "cut.gd",
                           testsupport::ReadFile(kFixtures + "custom.gd").substr(0, 900));
    for (const std::string& path :
         {kFixtures + "wrong-root.gd", folder / "cut.gd", folder / "absent.gd"}) {
        Output r = Save(folder, {"dump", path});
        EXPECT_EQ(r.exit, 2) << path;
        EXPECT_TRUE(r.out.empty()) << path;
        // Stops here on silence, since the one-line check below would hold for an empty string as
        // well.
        ASSERT_FALSE(r.err.empty()) << path;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// Goes from dump to save file and back: the text dumped from the written file must equal the text
// it was made from.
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

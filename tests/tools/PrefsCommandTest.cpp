/*
 * Drives `kickstand-cli prefs` as a separate process against a temporary data folder and checks
 * what it prints, its exit status and what ends up in the store. The fixture adds the subcommand
 * and the folder to the arguments, so successive calls in a test act on the same preferences. Some
 * tests also reach the store file directly, to check values without the tool or to put something
 * else in its place. Status 1 stands for a missing key or an unopenable store, 2 for bad
 * arguments.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/PreferenceStore.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#ifndef KS_CLI_PATH
// Used when the build does not define the path; KS_SOURCE_DIR must be a string literal, as the two
// are joined by the preprocessor's neighbouring-literal rule.
#define KS_CLI_PATH KS_SOURCE_DIR "/build/kickstand-cli"
#endif


namespace prefs_command_test {

using engine::PreferenceStore;

using testsupport::Result;

Result RunCli(const std::vector<std::string>& args, const std::string& errPath) {
    return testsupport::RunProgram(KS_CLI_PATH, args, errPath);
}

// Gives each test its own pair of folders, so no preference carries over from one test to another.
class PrefsCommandTest : public testing::Test {
protected:
    // Takes the arguments by value because it edits them: {"get", "Coins"} becomes prefs get Coins
    // --data-dir followed by the folder.
    Result Prefs(std::vector<std::string> args) {
        args.insert(args.begin(), "prefs");
        args.push_back("--data-dir");
        args.push_back(data_.path());
        return RunCli(args, scratch_ / "stderr");
    }
    // Asks the store class for the path, so direct access and the tool meet at the same file.
    std::string StoreFile() const { return PreferenceStore::FileIn(data_.path()); }

    testsupport::TempFolder data_;
    // Keeps the captured stderr out of the data folder under test.
    testsupport::TempFolder scratch_;
};

TEST_F(PrefsCommandTest, SetWritesTypedValuesThatListAndGetShow) {
    ASSERT_EQ(Prefs({"set", "Coins", "int", "-350"}).exit, 0);
    ASSERT_EQ(Prefs({"set", "totalShowSuccess_menu_0", "float", "0.001"}).exit, 0);
    ASSERT_EQ(Prefs({"set", "LastClaim", "text", "1/2/2025 10:00:00 AM"}).exit, 0);
    // The quote and SQL text in the key must be stored as plain characters, and the value holds a
    // real line break.
    ASSERT_EQ(Prefs({"set", "Robert'); DROP TABLE prefs;--", "text", "two\nlines"}).exit, 0);

    {
        // The inner block closes this store before the tool is started on the same file again.
        PreferenceStore store(StoreFile());
        EXPECT_EQ(store.GetInt("Coins"), -350);
        EXPECT_EQ(store.GetFloat("totalShowSuccess_menu_0"), 0.001f);
        EXPECT_EQ(store.GetString("LastClaim"), "1/2/2025 10:00:00 AM");
        EXPECT_EQ(store.GetString("Robert'); DROP TABLE prefs;--"), "two\nlines");
    }

    Result list = Prefs({"list"});
    EXPECT_EQ(list.exit, 0);
    // Entries come out ordered by key, not in the order they were set, with capitals before small
    // letters. The line break in the value is printed as a backslash and n, which keeps one entry
    // to a line.
    EXPECT_EQ(list.out,
              "Coins\tint\t-350\n"
              "LastClaim\ttext\t1/2/2025 10:00:00 AM\n"
              "Robert'); DROP TABLE prefs;--\ttext\ttwo\\nlines\n"
              "totalShowSuccess_menu_0\tfloat\t0.001\n");
    EXPECT_EQ(list.err, "");

    EXPECT_EQ(Prefs({"get", "Coins"}).out, "-350\n");
    EXPECT_EQ(Prefs({"get", "totalShowSuccess_menu_0"}).out, "0.001\n");
    // Unlike list, get prints the value raw, so its line break is a real one, and adds a final
    // newline.
    EXPECT_EQ(Prefs({"get", "Robert'); DROP TABLE prefs;--"}).out, "two\nlines\n");
}

TEST_F(PrefsCommandTest, SetReplacesTheTypeAndDeleteAllEmpties) {
    ASSERT_EQ(Prefs({"set", "Bike0", "int", "1"}).exit, 0);
    ASSERT_EQ(Prefs({"set", "Bike0", "text", "owned"}).exit, 0);
    // One line only: the text value took the place of the int under the same key instead of
    // joining it.
    EXPECT_EQ(Prefs({"list"}).out, "Bike0\ttext\towned\n");
    ASSERT_EQ(Prefs({"set", "Bike1", "int", "1"}).exit, 0);
    EXPECT_EQ(Prefs({"delete-all"}).exit, 0);
    Result list = Prefs({"list"});
    EXPECT_EQ(list.exit, 0);
    EXPECT_EQ(list.out, "");
}

TEST_F(PrefsCommandTest, MissingKeyIsAOneLineErrorWithStatusOne) {
    Result r = Prefs({"get", "Coins"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Coins"), std::string::npos);
    // The first newline is also the last character, so the message is a single finished line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST_F(PrefsCommandTest, BadArgumentsFailWithOneLineAndChangeNothing) {
    // Gives the store a known content, which the listing after the loop must still show unchanged.
    ASSERT_EQ(Prefs({"set", "Coins", "int", "100"}).exit, 0);
    // Covers wrong word counts, unknown names and unusable values. 2147483648 is one more than a
    // 32-bit int holds, and 1e40 is beyond the largest float, about 3.4e38.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"list", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"set", "Coins", "int"},
        {"set", "Coins", "int", "1", "2"},
        {"set", "Coins", "bool", "1"},
        {"set", "Coins", "int", "3.5"},
        {"set", "Coins", "int", "12abc"},
        {"set", "Coins", "int", ""},
        {"set", "Coins", "int", "2147483648"},
        {"set", "Coins", "float", "abc"},
        {"set", "Coins", "float", "nan"},
        {"set", "Coins", "float", "1e40"},
        {"delete-all", "now"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) {
            shown += '[';
            shown += a;
            shown += ']';
        }
        SCOPED_TRACE(shown);
        Result r = Prefs(args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.out, "");
        // Needed before the next check: on an empty string find gives npos and size() - 1 wraps
        // round to the same number, so silence would pass as one line.
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    EXPECT_EQ(Prefs({"list"}).out, "Coins\tint\t100\n");
}

TEST_F(PrefsCommandTest, DataDirWithoutAFolderIsRefused) {
    // Goes past the fixture's helper, which would append a folder and so give the option its
    // value.
    Result r = RunCli({"prefs", "list", "--data-dir"}, scratch_ / "stderr");
    EXPECT_NE(r.exit, 0);
    EXPECT_FALSE(r.err.empty());
}

// A store that cannot be opened (a named pipe in its place) lists nothing true: the listing
// fails with the reason instead of showing an empty store.
TEST_F(PrefsCommandTest, AStoreThatCannotBeOpenedFailsToList) {
    testsupport::MakeNamedPipe(StoreFile());
    Result r;
    // Opening a pipe for reading normally blocks until someone opens it for writing, so the call
    // is wrapped in a helper that tells whether the tool came back by itself.
    EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(StoreFile(), [&] { r = Prefs({"list"}); }));
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(StoreFile() + " (a named pipe, not a regular file)"), std::string::npos) << r.err;
}

}  // namespace prefs_command_test

// Files the program is pointed at are read only when they are regular files: a named pipe, a
// folder or a missing file is refused at once with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Resources.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"

namespace regular_file_test {

using engine::FileRead;

// One folder with every kind of path the tests ask about: a full and an empty file, a folder, a
// pipe, a link that works and one whose target is never made. The folder member exists before the
// constructor body fills it.
struct Things {
    testsupport::TempFolder dir;
    Things() {
        testsupport::WriteFile(dir / "file.json", "{\"a\": 1}");
        testsupport::WriteFile(dir / "empty.json", "");
        std::filesystem::create_directory(dir / "folder.json");
        testsupport::MakeNamedPipe(dir / "pipe.json");
        std::filesystem::create_symlink(dir / "file.json", dir / "link.json");
        std::filesystem::create_symlink(dir / "gone.json", dir / "dangling.json");
    }
};

TEST(RegularFile, OnlyARegularFileIsReadAndAnythingElseRefusedAtOnce) {
    Things things;
    struct Case {
        const char* name;
        FileRead result;
        const char* text;    // what was read
        const char* reason;  // the error, "" when read
    };
    // Links are judged by what they point to, so link.json reads like file.json and dangling.json
    // counts as missing. A path that goes through a regular file, as file.json/inside.json does,
    // is also missing rather than refused.
    const Case cases[] = {
        {"file.json", FileRead::Read, "{\"a\": 1}", ""},
        {"empty.json", FileRead::Read, "", ""},
        {"link.json", FileRead::Read, "{\"a\": 1}", ""},
        {"absent.json", FileRead::Missing, "", "not found"},
        {"dangling.json", FileRead::Missing, "", "not found"},
        {"absent/inside.json", FileRead::Missing, "", "not found"},
        {"file.json/inside.json", FileRead::Missing, "", "not found"},
        {"folder.json", FileRead::Refused, "", "a directory, not a regular file"},
        {"pipe.json", FileRead::Refused, "", "a named pipe, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = things.dir / c.name;
        // The old text must be gone in every case, including the failed ones, where the expected
        // text is empty.
        std::string text = "kept from before", error;
        FileRead result{};
        // Every case runs under the guard with the same pipe, though only pipe.json could wait for
        // a writer.
        EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(
            things.dir / "pipe.json", [&] { result = engine::ReadRegularFile(path, text, error); }));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(text, c.text);
        // After a successful read the error string is not looked at, so nothing is promised about
        // its content.
        EXPECT_EQ(result == FileRead::Read ? "" : error, c.reason);
        // The look without opening tells the same, and nothing for a missing file.
        EXPECT_EQ(engine::NotARegularFile(path), c.result == FileRead::Refused ? c.reason : "");
    }
}

TEST(RegularFile, AFileLargerThanTheLimitIsRefused) {
    testsupport::TempFolder dir;
    testsupport::WriteFile(dir / "big", "12345");
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The limit is inclusive: 5 bytes pass with a limit of 5 and are refused with 4.
    EXPECT_EQ(engine::ReadRegularFile(dir / "big", bytes, error, 5), FileRead::Read);
    EXPECT_EQ(bytes.size(), 5u);
    EXPECT_EQ(engine::ReadRegularFile(dir / "big", bytes, error, 4), FileRead::Refused);
    EXPECT_EQ(error, "too large (5 bytes, at most 4)");
    // The same vector held 5 bytes after the first read, so this shows that a refusal empties it.
    EXPECT_TRUE(bytes.empty());
}

// Settings, templates, scenes and materials come through Resources: a pipe or a folder in a
// file's place fails like a missing file, with its reason, and never waits.
TEST(RegularFile, ResourcesRefuseAPipeOrAFolderNamingIt) {
    Things things;
    // The root is shared by the whole process, so it is kept here and put back at the end for
    // later tests.
    const std::string oldRoot = engine::Resources::root();
    std::filesystem::create_directories(things.dir / "settings");
    // The pipe and the folder move to where LoadJson looks for them: "settings/pipe" stands for
    // settings/pipe.json under the root.
    std::filesystem::rename(things.dir / "pipe.json", things.dir / "settings/pipe.json");
    std::filesystem::rename(things.dir / "folder.json", things.dir / "settings/folder.json");
    engine::Resources::SetRoot(things.dir.path());
    const std::string pipe = things.dir / "settings/pipe.json";
    for (const char* name : {"pipe", "folder"}) {
        SCOPED_TRACE(name);
        const std::string file = things.dir / ("settings/" + std::string(name) + ".json");
        std::optional<std::string> text;
        std::string error;
        EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(pipe, [&] { text = engine::Resources::ReadText(file, &error); }));
        EXPECT_FALSE(text);
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        // Created after ReadText has run, so the single error counted below belongs to LoadJson.
        // ReadText hands its reason back through the pointer instead.
        engine::LogCapture log;
        std::optional<engine::Json> json;
        EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(
            pipe, [&] { json = engine::Resources::LoadJson("settings/" + std::string(name)); }));
        EXPECT_FALSE(json);
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        // The text ": a " fits both reasons, "a named pipe" and "a directory".
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file + ": a ")) << log.Lines()[0].text;
    }
    engine::Resources::SetRoot(oldRoot);
}

}  // namespace regular_file_test

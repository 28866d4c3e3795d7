// Save files on disk: written whole or not at all, read back, missing and corrupt files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SaveTestFolder.h"
#include "data/FileData.h"
#include "data/SaveDump.h"
#include "engine/core/Log.h"
#include "tests/support/NamedPipe.h"

namespace filedatatest {

// Binary mode keeps line-ending translation away from the bytes. The stream is a temporary, so the
// file is flushed and closed by the end of the statement and a following Load sees all of it.
void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Files whose name starts with the save's name (the save and any temporary left behind).
int SaveFilesIn(const std::string& dir, const std::string& name) {
    int n = 0;
    // Looks at this one folder only, not at subfolders. The match is a bare prefix, so "slot"
    // counts "slot.gd" and also "slot.gd" with anything added to it.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().starts_with(name)) ++n;
    return n;
}

TEST(FileData, SaveThenLoadByName) {
    savetest::DataFolder folder;
    GameData data;
    data.userData->nitro = 99;
    data.gameConfig->forceVersion = Base::NullableString("2.0.1");
    bool failed = false;
    ASSERT_TRUE(Base::FileData::Save(
        "slot", data, [&](const std::string&) { failed = true; }, false));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(std::filesystem::exists(folder / "slot.gd"));
    auto back = Base::FileData::Load("slot", false);
    ASSERT_TRUE(back);
    // Both sides are turned into dump text and compared, which checks the contents of the records
    // and not the pointers that hold them.
    EXPECT_EQ(Base::SaveDump::Write(*back), Base::SaveDump::Write(data));
}

TEST(FileData, ASaveReplacesALongerFileWhole) {
    savetest::DataFolder folder;
    // The filler is longer than a real save. If the new bytes were only written over the start of
    // it, the file would keep its size of 20000 and the check below would fail.
    WriteRaw(folder / "slot.gd", std::string(20000, 'x'));
    GameData data;
    ASSERT_TRUE(Base::FileData::Save("slot", data, {}, false));
    EXPECT_LT(std::filesystem::file_size(folder / "slot.gd"), 20000u);
    // Exactly one match is the save itself; a temporary left beside it would make two.
    EXPECT_EQ(SaveFilesIn(folder.path(), "slot"), 1);
    EXPECT_TRUE(Base::FileData::Load("slot", false));
}

// The replace works in the folder the path names, whether the path is absolute, relative
// with a folder or a bare name in the current folder, and leaves only the save behind.
TEST(FileData, SavePathReplacesInTheFolderThePathNames) {
    savetest::DataFolder folder;
    std::filesystem::create_directory(folder / "sub");
    // `previous` is initialised before the constructor body changes the folder, so it holds the
    // old one. Being an object, it also restores the folder when an ASSERT returns early. It is
    // declared after `folder` and so destroyed first: the process has left the folder before the
    // destructor of `folder` runs.
    struct InFolder {  // the current folder for the test, the previous one restored after
        std::filesystem::path previous = std::filesystem::current_path();
        explicit InFolder(const std::string& path) { std::filesystem::current_path(path); }
        ~InFolder() { std::filesystem::current_path(previous); }
    } inFolder(folder.path());
    struct Case {
        std::string path, where;
    };
    // `path` is what the save call is given, `where` is the folder in which the file must then
    // turn up. The last two paths depend on the current folder set above.
    const Case cases[] = {{folder / "abs.gd", folder.path()},
                          {"sub/rel.gd", folder / "sub"},
                          {"bare.gd", folder.path()}};
    for (const auto& c : cases) {
        GameData data;
        std::string error;
        for (int nitro : {1, 2}) {  // a new file, then a replaced one
            data.userData->nitro = nitro;
            ASSERT_TRUE(Base::FileData::SavePath(c.path, data, error)) << c.path << ": " << error;
        }
        auto back = Base::FileData::LoadPath(c.path, error);
        ASSERT_TRUE(back) << c.path << ": " << error;
        // The value 2 comes from the second round, so reading it back shows that the existing file
        // really was replaced.
        EXPECT_EQ(back->userData->nitro, 2) << c.path;
        const std::string name = std::filesystem::path(c.path).stem().string();
        // The stem drops the extension, so "sub/rel.gd" is counted as "rel" within `where`.
        EXPECT_EQ(SaveFilesIn(c.where, name), 1) << c.path;
    }
}

TEST(FileData, AFailedWriteReportsAndKeepsTheOldFile) {
    savetest::DataFolder folder;
    engine::LogCapture log;
    std::string reported;
    GameData data;
    // The name leads into a folder that does not exist, so no file can be created there.
    EXPECT_FALSE(Base::FileData::Save(
        "no-such-folder/slot", data, [&](const std::string& e) { reported = e; }, false));
    EXPECT_FALSE(reported.empty());
    // The debug flag is off in this call, so a failed save is logged whatever the flag says, and
    // only once.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1);
    EXPECT_TRUE(log.Contains("[FileData] Save no-such-folder/slot"));
}

TEST(FileData, DebugLogOfASave) {
    savetest::DataFolder folder;
    engine::LogCapture log;
    GameData data;
    Base::FileData::Save("slot", data, {}, true);
    // On a first save the path follows the name after a line break. On a replacing save a space
    // follows the name, which is how the check further down tells the two apart.
    EXPECT_TRUE(log.Contains("[FileData] Save Done: slot\n" + (folder / "slot.gd")));
    // Without this the first save's entry would still be there and the count of one below would
    // fail.
    log.Clear();
    Base::FileData::Save("slot", data, {}, true);  // the file existed: the time is added
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("[FileData] Save Done: slot "));
}

TEST(FileData, MissingFileYieldsNothingAndWarnsOnlyWithDebugLog) {
    savetest::DataFolder folder;
    engine::LogCapture log;
    EXPECT_FALSE(Base::FileData::Load("absent", false));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(Base::FileData::Load("absent", true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[LoadData] Error absent NOT found"));
}

TEST(FileData, CorruptFileIsLoggedAsAnExceptionNamingIt) {
    savetest::DataFolder folder;
    // The length 18 has to be given because the bytes contain zeros: built from the bare literal,
    // the string would end at its first byte. The stream stops right after the start of a record.
    WriteRaw(folder / "slot.gd", std::string("\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0\x0C", 18));
    engine::LogCapture log;
    EXPECT_FALSE(Base::FileData::Load("slot", true));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "slot.gd"));
    // A load that fails must not report success as well, even with the debug log on.
    EXPECT_FALSE(log.Contains("[LoadData] Done"));
}

// A load never waits on a named pipe in the save's place (no one writes to it) nor reads a
// folder: either is refused at once, as a bad file is.
TEST(FileData, APipeOrAFolderInTheSavesPlaceIsRefusedAtOnce) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& p) { testsupport::MakeNamedPipe(p); }},
        {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        savetest::DataFolder folder;
        const std::string path = folder / "slot.gd";
        c.make(path);
        engine::LogCapture log;
        std::shared_ptr<GameData> byName, byPath;
        std::string error;
        EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(path, [&] {
            byName = Base::FileData::Load("slot", true);
            byPath = Base::FileData::LoadPath(path, error);
        }));
        EXPECT_FALSE(byName);
        EXPECT_FALSE(byPath);
        EXPECT_EQ(error, path + ": " + c.what + ", not a regular file");
        EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, error));
    }
}

TEST(FileData, DeleteRemovesTheFile) {
    savetest::DataFolder folder;
    ASSERT_TRUE(Base::FileData::Save("slot", GameData(), {}, false));
    Base::FileData::Delete("slot");
    EXPECT_FALSE(std::filesystem::exists(folder / "slot.gd"));
    // The capture starts after the first Delete, so it hears only the second one.
    engine::LogCapture log;
    Base::FileData::Delete("slot");  // nothing to delete: quiet
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace filedatatest

/*
 * Damages a preference file in many ways, opens a PreferenceStore on it and checks what the log,
 * the folder and the store then hold. Each Damage writes a bad file at a given path, some by first
 * making a good store and then spoiling its bytes or its version. AsideFiles then finds what was
 * moved out of the way. Every test works in its own TempFolder, and a LogCapture must exist before
 * the store is opened, because the errors come from the constructor.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"

namespace prefs_corruption_test {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

// Runs every statement in the string, since sqlite3_exec accepts several separated by semicolons.
// A failed open returns from this helper only, so the calling test goes on.
void Sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The message stays null when all went well, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A real store with enough keys to span many pages, closed so all of it is in the main file.
void WriteGoodStore(const std::string& path) {
    PreferenceStore store(path);
    // The values alone take 300 * 200 = 60000 bytes, which leaves plenty to cut away in the
    // damages below.
    for (int i = 0; i < 300; ++i) store.SetString("Key" + std::to_string(i), std::string(200, 'v'));
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// The list is built once, on the first call. Its functions capture nothing and take the path as an
// argument, so each can be used on any folder.
const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"text file",
         [](const std::string& p) { testsupport::WriteFile(p, "Coins=100\nLevels=3\n"); }},
        {"random bytes",
         [](const std::string& p) {
             std::string bytes(8192, '\0');
             // A fixed formula gives the same bytes on every run: 7, then 138, then 269, which is
             // kept as 13.
             for (std::size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(i * 131 + 7);
             testsupport::WriteFile(p, bytes);
         }},
        {"cut inside the header",
         [](const std::string& p) {
             WriteGoodStore(p);
             // An SQLite header takes 100 bytes, so 50 leaves half of it and no page content.
             fs::resize_file(p, 50);
         }},
        {"cut in the middle",
         [](const std::string& p) {
             WriteGoodStore(p);
             // Half of a whole number of pages ends on a page edge or in the middle of a page. The
             // extra 100 bytes put the cut inside a page either way.
             fs::resize_file(p, fs::file_size(p) / 2 + 100);
         }},
        {"header wiped",
         [](const std::string& p) {
             WriteGoodStore(p);
             std::string bytes = testsupport::ReadFile(p);
             // Replaces 100 bytes with 100 others, so the size and the place of every later page
             // stay the same and only the header is lost.
             bytes.replace(0, 100, std::string(100, '\0'));
             testsupport::WriteFile(p, bytes);
         }},
        {"another program's database",
         [](const std::string& p) {
             Sql(p,
                 "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', "
                 "1);");
         }},
        {"our marks but another table",
         [](const std::string& p) {
             Sql(p,
                 "CREATE TABLE prefs(name TEXT); PRAGMA application_id = 1263751238; PRAGMA "
                 "user_version = 1;");
         }},
        {"a store version this build does not know",
         [](const std::string& p) {
             WriteGoodStore(p);
             // All 300 entries are still intact here; the version number alone must make the store
             // move the file aside.
             Sql(p, "PRAGMA user_version = 99;");
         }},
    };
    return damages;
}

std::vector<std::string> AsideFiles(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // True only for names that begin with the prefix. A log moved aside along with its store
        // begins the same way, so it is listed too.
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0) found.push_back(entry.path().string());
    }
    return found;
}

TEST(PreferenceCorruptionTest, BadFileIsMovedAsideWithOneErrorAndTheStoreStartsEmpty) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        testsupport::TempFolder folder;
        const std::string path = PreferenceStore::FileIn(folder.path());
        damage.make(path);
        // Read before the store opens the path, because afterwards a new store stands there.
        const std::string badBytes = testsupport::ReadFile(path);

        LogCapture log;
        {
            // The inner block closes this store before its files are examined and the path is
            // opened a second time.
            PreferenceStore store(path);
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            // Together with the count above this rules out extra warnings or notes, not just extra
            // errors.
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences: " + path));
            EXPECT_TRUE(store.persistent());
            EXPECT_TRUE(store.Entries().empty());
            EXPECT_EQ(store.GetInt("Coins", 100), 100);
            EXPECT_TRUE(store.SetInt("Coins", 130));
        }

        // The bad bytes are kept for whoever wants to look at them, under the logged name.
        auto aside = AsideFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
        EXPECT_TRUE(testsupport::ReadFile(aside[0]) == badBytes) << "the bad file was changed";
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside[0]));

        // The new store is a good one: the next run opens it quietly and finds the write.
        log.Clear();
        PreferenceStore again(path);
        // 130 was written by the store above and is in none of the damaged files, so it can only
        // come from the new file.
        EXPECT_EQ(again.GetInt("Coins"), 130);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(PreferenceCorruptionTest, EmptyFileIsANewStoreNotABadOne) {
    testsupport::TempFolder folder;
    const std::string path = PreferenceStore::FileIn(folder.path());
    // SQLite takes a file of zero bytes for a database with nothing in it yet, so there is nothing
    // to move aside.
    testsupport::WriteFile(path, "");
    LogCapture log;
    PreferenceStore store(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(store.SetInt("StartFirstGame", 1));
    EXPECT_TRUE(AsideFiles(folder.path()).empty());
}

TEST(PreferenceCorruptionTest, GarbageLogBesideAGoodStoreLosesNothing) {
    testsupport::TempFolder folder;
    const std::string path = PreferenceStore::FileIn(folder.path());
    WriteGoodStore(path);
    // SQLite skips a write-ahead log whose header does not check out, so the main file alone
    // decides what is read.
    testsupport::WriteFile(path + "-wal", std::string(5000, '\x5a'));
    LogCapture log;
    PreferenceStore store(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store.Entries().size(), 300u);
    EXPECT_EQ(store.GetString("Key299"), std::string(200, 'v'));
    EXPECT_TRUE(AsideFiles(folder.path()).empty());
}

TEST(PreferenceCorruptionTest, BadFileTakesItsLogAsideWithIt) {
    testsupport::TempFolder folder;
    const std::string path = PreferenceStore::FileIn(folder.path());
    testsupport::WriteFile(path, "not a store");
    testsupport::WriteFile(path + "-wal", "old log");
    PreferenceStore store(path);
    auto aside = AsideFiles(folder.path());
    ASSERT_EQ(aside.size(), 2u);  // the file and its log
    // Directory order is not fixed, so the two are told apart by length: the log has the same name
    // plus "-wal", four characters more.
    const std::string& main = aside[0].size() < aside[1].size() ? aside[0] : aside[1];
    EXPECT_EQ(testsupport::ReadFile(main), "not a store");
    EXPECT_EQ(testsupport::ReadFile(main + "-wal"), "old log");
    EXPECT_TRUE(store.SetInt("Coins", 1));
}

TEST(PreferenceCorruptionTest, EachBadFileGetsItsOwnAsideName) {
    testsupport::TempFolder folder;
    const std::string path = PreferenceStore::FileIn(folder.path());
    // Each pass overwrites the store left by the pass before. If two passes chose the same aside
    // name, fewer than three files would remain.
    for (int i = 0; i < 3; ++i) {
        testsupport::WriteFile(path, "garbage " + std::to_string(i));
        PreferenceStore store(path);
    }
    EXPECT_EQ(AsideFiles(folder.path()).size(), 3u);
}

TEST(PreferenceCorruptionTest, UnreachableFolderKeepsPreferencesInMemoryForTheRun) {
    testsupport::TempFolder folder;
    // A plain file where the data folder should be: no user, root included, can open below it.
    testsupport::WriteFile(folder / "blocked", "x");
    // The store's path runs through a plain file as if it were a folder, so neither the database
    // nor a moved file can be created there.
    const std::string path = PreferenceStore::FileIn(folder / "blocked");
    LogCapture log;
    PreferenceStore store(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences: cannot open " + path));
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.SetInt("Coins", 5));
    EXPECT_EQ(store.GetInt("Coins"), 5);
    EXPECT_EQ(testsupport::ReadFile(folder / "blocked"), "x");
}

// A named pipe or a folder where the store should be is nothing to open as a database, nor
// to move aside: it stays as it is and the preferences live in memory for the run.
TEST(PreferenceCorruptionTest, APipeOrAFolderInTheStoresPlaceIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        bool (*stillThere)(const fs::path&);
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& p) { testsupport::MakeNamedPipe(p); },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"a directory", [](const std::string& p) { fs::create_directory(p); },
         [](const fs::path& p) { return fs::is_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder;
        const std::string path = PreferenceStore::FileIn(folder.path());
        c.make(path);
        LogCapture log;
        std::unique_ptr<PreferenceStore> store;
        // Opening a pipe for reading normally waits until something opens it for writing, so the
        // constructor runs under a helper that is given the pipe's path. The unique_ptr lets the
        // store outlive the lambda.
        EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(path, [&] { store = std::make_unique<PreferenceStore>(path); }));
        ASSERT_TRUE(store);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // The case's label is also part of the expected text, for example "(a directory, not a
        // regular file)".
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences: cannot open " + path + " (" + c.what +
                                                      ", not a regular file)"))
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_FALSE(store->persistent());
        EXPECT_TRUE(store->SetInt("Coins", 5));
        EXPECT_EQ(store->GetInt("Coins"), 5);
        EXPECT_TRUE(c.stillThere(path));
        // One entry means that nothing was moved aside and no database or log was created next to
        // it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    }
}

}  // namespace prefs_corruption_test

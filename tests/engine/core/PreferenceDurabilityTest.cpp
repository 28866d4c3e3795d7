#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace prefs_durability_test {

using engine::LogCapture;
using engine::PreferenceStore;

std::string NumberKey(std::int32_t i) {
    std::string key = "n";
    key += std::to_string(i);
    return key;
}
std::string TextKey(std::int32_t i) {
    std::string key = "t";
    key += std::to_string(i);
    return key;
}
// Every fifth text spans several pages, so a kill can land inside a multi-page commit.
std::string TextValue(std::int32_t i) {
    return std::string(i % 5 == 0 ? 9000 : 12, static_cast<char>('a' + i % 26));
}

// The child: writes until killed, reporting each iteration once all its writes returned.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
    PreferenceStore store(path);
    for (std::int32_t i = 0;; ++i) {
        bool ok = store.SetInt(NumberKey(i), i) && store.SetString(TextKey(i), TextValue(i)) &&
                  store.SetInt("last", i);
        if (!ok || write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
}

bool ReadReport(int fd, std::int32_t& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = read(fd, out + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Kills a writing child once it has reported `killAfter` iterations and returns every
// iteration it reported before it died (the last ones may arrive after the kill).
std::vector<std::int32_t> RunAndKill(const std::string& path, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        WriteUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    std::vector<std::int32_t> reported;
    std::int32_t value = 0;
    while (static_cast<int>(reported.size()) < killAfter && ReadReport(fds[0], value))
        reported.push_back(value);
    kill(pid, SIGKILL);
    while (ReadReport(fds[0], value)) reported.push_back(value);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;
    EXPECT_GE(static_cast<int>(reported.size()), killAfter);
    return reported;
}

TEST(PreferenceDurabilityTest, KilledWriterLosesNoReportedWriteAndLeavesAStoreThatOpens) {
    // Zero kills the child while it may still be creating the file.
    for (int killAfter : {0, 1, 4, 17, 60}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " reported writes");
        testsupport::TempFolder folder;
        const std::string path = PreferenceStore::FileIn(folder.path());
        std::vector<std::int32_t> reported = RunAndKill(path, killAfter);

        LogCapture log;
        PreferenceStore store(path);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        EXPECT_TRUE(store.persistent());
        for (std::size_t n = 0; n < reported.size(); ++n) {
            std::int32_t i = reported[n];
            ASSERT_EQ(i, static_cast<std::int32_t>(n)) << "reports out of order";
            ASSERT_EQ(store.GetInt(NumberKey(i), -1), i);
            ASSERT_EQ(store.GetString(TextKey(i)), TextValue(i));
        }
        // At most the one iteration cut short by the kill went further than reported.
        std::int32_t next = static_cast<std::int32_t>(reported.size());
        std::int32_t last = store.GetInt("last", -1);
        EXPECT_GE(last, next - 1);
        EXPECT_LE(last, next);
        EXPECT_FALSE(store.HasKey(NumberKey(next + 1)));
        // A write cut short is either all there or not there at all.
        if (store.HasKey(TextKey(next))) {
            EXPECT_EQ(store.GetString(TextKey(next)), TextValue(next));
        }
        // And the store takes new writes.
        EXPECT_TRUE(store.SetInt("after", 1));
    }
}

}  // namespace prefs_durability_test

#pragma once
// Readers pointed at a named pipe. A reader that opens one as a file waits in open() until
// someone writes to it, which no one does: a test of it would hang the suite. Here the reader
// runs on a thread; should it still be busy after a long while, a writer opens the pipe and
// closes it at once (a reader waiting in open() lets a writer in without waiting), so the
// reader sees an empty file and ends, and the test fails instead of hanging.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

namespace testsupport {

// Makes a named pipe at `path`; returns the path.
inline std::string MakeNamedPipe(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "cannot make the named pipe " << path;
    return path;
}

// Runs `read`; true when it returned on its own, false when it had to be released by a writer.
inline bool ReturnsWithoutAWriter(const std::string& pipe, const std::function<void()>& read) {
    auto done = std::async(std::launch::async, read);
    bool unaided = true;
    // A generous wait: a reader that refuses the pipe returns within microseconds.
    auto wait = std::chrono::seconds(30);
    while (done.wait_for(wait) != std::future_status::ready) {
        unaided = false;
        wait = std::chrono::seconds(1);
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    done.get();
    return unaided;
}

}  // namespace testsupport

/*
 * Loads a whole file into a string or a byte vector once the path is known to name a regular file.
 * Both public overloads share one template, which checks the path, opens it, checks the opened
 * descriptor again and then reads. Failed system calls come back as a FileRead value with a reason
 * text. NotARegularFile makes only the first of these checks.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory, not a regular file";
    if (S_ISFIFO(mode)) return "a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    return "not a regular file";
}

// ENOTDIR counts as absent too: for "a.txt/b" where a.txt is a file, nothing can exist at that
// path.
bool Absent(int error) { return error == ENOENT || error == ENOTDIR; }

// Closes the descriptor whichever way the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Buffer needs clear, resize, data and size over one-byte elements. After Missing or Refused, out
// is empty.
template <class Buffer>
FileRead ReadInto(const std::string& path, Buffer& out, std::string& error,
                  std::uint64_t maxBytes) {
    out.clear();
    // A look first, so a pipe or a device is not even opened; the open cannot wait (a pipe
    // that appears meanwhile) and what was opened is looked at again.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // errno is tested before the message is built, since later library calls may overwrite it.
        const bool absent = Absent(errno);
        error = absent ? "not found" : std::string("cannot be read (") + std::strerror(errno) + ")";
        return absent ? FileRead::Missing : FileRead::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        error = Kind(st.st_mode);
        return FileRead::Refused;
    }
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        const bool absent = Absent(errno);
        error = absent ? "not found" : std::string("cannot be opened (") + std::strerror(errno) + ")";
        return absent ? FileRead::Missing : FileRead::Refused;
    }
    if (::fstat(file.fd, &st) != 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return FileRead::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        error = Kind(st.st_mode);
        return FileRead::Refused;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // The limit is inclusive and tested before the buffer grows: with maxBytes 100, a file of 100
    // bytes passes and one of 101 is refused without an allocation.
    if (size > maxBytes) {
        error = "too large (" + std::to_string(size) + " bytes, at most " +
                std::to_string(maxBytes) + ")";
        return FileRead::Refused;
    }
    // One read of the size the file has; a kept buffer already has the room.
    out.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // read may return fewer bytes than asked, so the loop goes on at done: of 10 bytes, a first
    // read of 6 leaves 4 to fetch. Bytes appended after fstat are not read.
    while (done < out.size()) {
        const ssize_t n = ::read(file.fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            out.clear();
            return FileRead::Refused;
        }
        if (n == 0) break;  // the file shrank meanwhile
        done += static_cast<std::size_t>(n);
    }
    // Cuts off the zero-filled tail that the first resize leaves when the file ended early.
    out.resize(done);
    return FileRead::Read;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::string& out, std::string& error,
                         std::uint64_t maxBytes) {
    return ReadInto(path, out, error, maxBytes);
}

FileRead ReadRegularFile(const std::string& path, std::vector<std::uint8_t>& out,
                         std::string& error, std::uint64_t maxBytes) {
    return ReadInto(path, out, error, maxBytes);
}

std::string NotARegularFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Absent(errno) ? "" : std::strerror(errno);
    return S_ISREG(st.st_mode) ? "" : Kind(st.st_mode);
}

}  // namespace engine

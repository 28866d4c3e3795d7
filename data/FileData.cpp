/*
 * Moves game records between memory and disk along two chains. A load runs through LoadFrom, which
 * reads the bytes and has SaveFileFormat decode them; a save runs through SavePath, which encodes
 * into a buffer and passes it to ReplaceFile. The inner steps hand their reason back in an error
 * string, and Load, Save and Delete, which take a bare name, turn it into log lines. Buffers kept
 * between calls are per thread, so threads do not share them.
 */
#include "data/FileData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "data/NrbfDocument.h"
#include "data/NrbfFormat.h"
#include "data/SaveFileFormat.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace Base {
namespace {

// Reads errno, so it must run before any cleanup call that could overwrite the reason.
std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Owns one descriptor, with a negative number meaning none, so a failed open can be wrapped
// directly. Copies are deleted because two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor to the caller; the destructor then finds -1 and closes nothing.
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::string Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
    return buf;
}

// What a read found: the bytes, no file at all, or a failure (with its reason).
enum class ReadResult { Read, Missing, Failed };

// Keeps a missing file apart from a failure, so that Load can treat it as an ordinary case. Files
// are limited to kMaxStreamBytes, 16 << 20 = 16777216 bytes.
ReadResult ReadFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    // A named pipe or a directory at the save's place is refused at once, never waited on.
    switch (engine::ReadRegularFile(path, out, error, nrbf::kMaxStreamBytes)) {
        case engine::FileRead::Read:
            return ReadResult::Read;
        case engine::FileRead::Missing:
            error = path + ": " + error;
            return ReadResult::Missing;
        case engine::FileRead::Refused:
            break;
    }
    error = path + ": " + error;
    return ReadResult::Failed;
}

// Assigns `data` only after a complete decode; on any other result the caller's pointer stays as
// it was.
ReadResult LoadFrom(const std::string& path, std::shared_ptr<GameData>& data, std::string& error) {
    // Buffers kept between loads: a load then allocates nothing beyond the records.
    thread_local std::vector<std::uint8_t> bytes;
    thread_local nrbf::Document doc;
    const ReadResult read = ReadFile(path, bytes, error);
    if (read != ReadResult::Read) return read;
    auto loaded = std::make_shared<GameData>(nullptr, nullptr);
    const bool ok = SaveFileFormat::Read(bytes, *loaded, error, &doc);
    // Cleared before the result is checked, so a failed decode leaves no views into the buffer
    // either.
    doc.Clear();  // it points into `bytes`
    if (!ok) {
        error = path + ": " + error;
        return ReadResult::Failed;
    }
    data = std::move(loaded);
    return ReadResult::Read;
}

// A name for the temporary file next to the save, unique to this process and call.
std::string TemporaryName(std::string_view name) {
    // Relaxed order is enough: threads need distinct numbers, not any ordering of other memory.
    static std::atomic<std::uint32_t> counter{0};
    return std::string(name) + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace

std::string FileData::Path(std::string_view fileName) {
    return engine::Application::persistentDataPath() + "/" + std::string(fileName) + ".gd";
}

bool FileData::ReadBytes(const std::string& path, std::vector<std::uint8_t>& out,
                         std::string& error) {
    return ReadFile(path, out, error) == ReadResult::Read;
}

// Until the rename succeeds the old file is untouched, so each earlier failure can simply drop the
// temporary file.
bool FileData::ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string& error) {
    // The folder is opened once: the temporary file is made, renamed and flushed relative to
    // it, and flushing it makes the rename durable. Should the folder not open for reading,
    // the full paths serve and only the folder's flush is left out.
    const std::size_t slash = path.find_last_of('/');
    // "a/b.gd" splits into folder "a" and name "b.gd", "/b.gd" into "/" and "b.gd"; a bare "b.gd"
    // uses "." and stays whole.
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // With AT_FDCWD the calls below resolve names against the working directory, as the full path
    // expects.
    const int at = dir.get() >= 0 ? dir.get() : AT_FDCWD;
    const std::string name =
        dir.get() >= 0 && slash != std::string::npos ? path.substr(slash + 1) : path;

    std::string temp;
    int created = -1;
    // O_EXCL refuses a name already taken, perhaps by a leftover file, and the next counter value
    // is tried. Other errors end the loop, since a new name would not cure them.
    for (int attempt = 0; attempt < 16 && created < 0; ++attempt) {
        temp = TemporaryName(name);
        created = ::openat(at, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (created < 0 && errno != EEXIST) break;
    }
    Fd fd(created);
    const auto tempPath = [&] { return at == AT_FDCWD ? temp : folder + "/" + temp; };
    if (fd.get() < 0) {
        error = SystemError("cannot create", tempPath());
        return false;
    }
    // Builds the message before unlinkat, which may change errno.
    auto fail = [&](const char* what, const std::string& file) {
        error = SystemError(what, file);
        ::unlinkat(at, temp.c_str(), 0);
        return false;
    };
    // A write may accept only part: of 5000 bytes, 4096 taken leaves 904 for the next round. An
    // interrupted call is repeated, and empty input skips the loop.
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write", tempPath());
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    if (::fsync(fd.get()) != 0) return fail("cannot flush", tempPath());
    // Closed by hand because the destructor discards the result; release() prevents a second
    // close.
    if (::close(fd.release()) != 0) return fail("cannot close", tempPath());
    // Both names lie in the same folder, so the rename replaces the old file in one step.
    if (::renameat(at, temp.c_str(), at, name.c_str()) != 0) return fail("cannot replace", path);
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

// Missing and failed both give null here; only `error` tells them apart.
std::shared_ptr<GameData> FileData::LoadPath(const std::string& path, std::string& error) {
    std::shared_ptr<GameData> data;
    LoadFrom(path, data, error);
    return data;
}

bool FileData::SavePath(const std::string& path, const GameData& data, std::string& error) {
    // Checked before anything is written, so an incomplete GameData leaves the existing save
    // alone.
    if (!data.gameConfig || !data.userData) {
        error = "GameData without its records";
        return false;
    }
    thread_local std::string bytes;  // kept between saves
    bytes.clear();
    SaveFileFormat::Write(data, bytes);
    return ReplaceFile(
        path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
}

std::shared_ptr<GameData> FileData::Load(std::string_view fileName, bool debugLog) {
    const std::string path = Path(fileName);
    std::string error;
    std::shared_ptr<GameData> data;
    switch (LoadFrom(path, data, error)) {
        case ReadResult::Read:
            if (debugLog) engine::Log::Info("[LoadData] Done: " + std::string(fileName));
            return data;
        case ReadResult::Missing:
            if (debugLog)
                engine::Log::Warning("[LoadData] Error " + std::string(fileName) + " NOT found");
            return nullptr;
        case ReadResult::Failed:
            break;
    }
    // Reached only for a failure, which is logged whatever `debugLog` says, unlike a missing file.
    engine::Log::Exception(std::runtime_error(error), "[LoadData] " + std::string(fileName));
    return nullptr;
}

bool FileData::Save(std::string_view fileName, const GameData& data, const ErrorCallback& onError,
                    bool debugLog) {
    const std::string path = Path(fileName);
    // Only the debug line tells whether the file existed.
    const bool existed = debugLog && ::access(path.c_str(), F_OK) == 0;
    std::string error;
    if (!SavePath(path, data, error)) {
        engine::Log::Exception(std::runtime_error(error),
                               "[FileData] Save " + std::string(fileName));
        if (onError) onError(error);
        return false;
    }
    if (debugLog) {
        std::string line = "[FileData] Save Done: " + std::string(fileName);
        // The time is added only when an existing file was overwritten.
        if (existed) line.append(" ").append(Now());
        line.append("\n").append(path);
        engine::Log::Info(line);
    }
    return true;
}

void FileData::Delete(std::string_view fileName) {
    const std::string path = Path(fileName);
    std::error_code ec;
    // The error_code overload reports instead of throwing, and a file that is already absent is no
    // error, so nothing is logged for it.
    std::filesystem::remove(path, ec);
    if (ec)
        engine::Log::Exception(std::runtime_error(path + ": " + ec.message()), "[FileData] Delete");
}

}  // namespace Base

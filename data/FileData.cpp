#include "data/FileData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace Base {
namespace {

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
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

}  // namespace

std::string FileData::Path(std::string_view fileName) {
    return engine::Application::persistentDataPath() + "/" + std::string(fileName) + ".gd";
}

bool FileData::ReadBytes(const std::string& path, std::vector<std::uint8_t>& out,
                         std::string& error) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = errno == ENOENT ? path + " not found" : SystemError("cannot open", path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = SystemError("cannot read", path);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + " is not a file";
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) > nrbf::kMaxStreamBytes) {
        error = path + " is too large (" + std::to_string(st.st_size) + " bytes)";
        return false;
    }
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = SystemError("cannot read", path);
            return false;
        }
        if (n == 0) break;  // the file shrank meanwhile
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return true;
}

bool FileData::ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string& error) {
    std::string temp = path + ".tmp-XXXXXX";
    Fd fd(::mkstemp(temp.data()));
    if (fd.get() < 0) {
        error = SystemError("cannot create", temp);
        return false;
    }
    auto fail = [&](const std::string& message) {
        error = message;
        ::unlink(temp.c_str());
        return false;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(SystemError("cannot write", temp));
        done += static_cast<std::size_t>(n);
    }
    ::fchmod(fd.get(), 0644);
    if (::fsync(fd.get()) != 0) return fail(SystemError("cannot flush", temp));
    if (::close(fd.release()) != 0) return fail(SystemError("cannot close", temp));
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(SystemError("cannot replace", path));
    // Make the rename itself durable.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

std::shared_ptr<GameData> FileData::LoadPath(const std::string& path, std::string& error) {
    // Buffers kept between loads: a load then allocates little beyond the records.
    thread_local std::vector<std::uint8_t> bytes;
    thread_local nrbf::Document doc;
    if (!ReadBytes(path, bytes, error)) return nullptr;
    auto data = std::make_shared<GameData>(nullptr, nullptr);
    const bool ok = SaveFileFormat::Read(bytes, *data, error, &doc);
    doc.Clear();  // it points into `bytes`
    if (!ok) {
        error = path + ": " + error;
        return nullptr;
    }
    return data;
}

bool FileData::SavePath(const std::string& path, const GameData& data, std::string& error) {
    if (!data.gameConfig || !data.userData) {
        error = "GameData without its records";
        return false;
    }
    std::string bytes;
    SaveFileFormat::Write(data, bytes);
    return ReplaceFile(
        path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
}

std::shared_ptr<GameData> FileData::Load(std::string_view fileName, bool debugLog) {
    const std::string path = Path(fileName);
    const std::string name(fileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (debugLog) engine::Log::Warning("[LoadData] Error " + name + " NOT found");
        return nullptr;
    }
    std::string error;
    auto data = LoadPath(path, error);
    if (!data) {
        engine::Log::Exception(std::runtime_error(error), "[LoadData] " + name);
        return nullptr;
    }
    if (debugLog) engine::Log::Info("[LoadData] Done: " + name);
    return data;
}

bool FileData::Save(std::string_view fileName, const GameData& data, const ErrorCallback& onError,
                    bool debugLog) {
    const std::string path = Path(fileName);
    const std::string name(fileName);
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    std::string error;
    if (!SavePath(path, data, error)) {
        engine::Log::Exception(std::runtime_error(error), "[FileData] Save " + name);
        if (onError) onError(error);
        return false;
    }
    if (debugLog) {
        std::string line = "[FileData] Save Done: " + name;
        if (existed) line.append(" ").append(Now());
        line.append("\n").append(path);
        engine::Log::Info(line);
    }
    return true;
}

void FileData::Delete(std::string_view fileName) {
    const std::string path = Path(fileName);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec)
        engine::Log::Exception(std::runtime_error(path + ": " + ec.message()), "[FileData] Delete");
}

}  // namespace Base

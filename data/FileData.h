#pragma once
// Reads, writes and deletes save files `<persistent data folder>/<name>.gd`. A write goes to
// a temporary file in the same folder (created with mode 0644, less the umask) that is
// flushed to disk and then renamed over the old file, and the folder is flushed too, so a
// failed write never leaves a half-written save. A load reads only a regular file (a named
// pipe or a folder in the save's place is refused at once): one stat, one open, one read
// into a buffer kept between loads and one close. Failures are logged and swallowed: a load
// yields nothing, a save reports to its error callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameData.h"

namespace Base {

class FileData {
public:
    using ErrorCallback = std::function<void(const std::string& message)>;

    static std::string Path(std::string_view fileName);

    // The root record of the file, or null when it is missing or rejected.
    static std::shared_ptr<GameData> Load(std::string_view fileName, bool debugLog);
    static bool Save(std::string_view fileName, const GameData& data, const ErrorCallback& error,
                     bool debugLog);
    static void Delete(std::string_view fileName);

    // The same on a full path; `error` receives the reason of a failure ("<path>: not found",
    // "<path>: a named pipe, not a regular file", ...).
    static std::shared_ptr<GameData> LoadPath(const std::string& path, std::string& error);
    static bool SavePath(const std::string& path, const GameData& data, std::string& error);

    static bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& out,
                          std::string& error);
    static bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                            std::string& error);
};

}  // namespace Base

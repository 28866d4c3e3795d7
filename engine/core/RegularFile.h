#pragma once
// Reading a whole file the program was pointed at: a setting, a scene, an input script, a save
// file. Only a regular file is read; whatever else stands at the path (a named pipe no one
// writes to, a directory, a device) is refused at once instead of waited on or misread.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {

enum class FileRead {
    Read,     // the bytes are in `out`
    Missing,  // nothing at the path
    Refused,  // something that is not a regular file, or one that cannot be read
};

constexpr std::uint64_t kAnySize = std::numeric_limits<std::uint64_t>::max();

// Reads the file at `path` into `out` (replacing what it held; a buffer kept between reads
// keeps its room). Unless Read, `error` gets the reason, phrased to follow the path and a
// colon: "not found", "a named pipe, not a regular file", "too large (...)", ...
FileRead ReadRegularFile(const std::string& path, std::string& out, std::string& error,
                         std::uint64_t maxBytes = kAnySize);
FileRead ReadRegularFile(const std::string& path, std::vector<std::uint8_t>& out,
                         std::string& error, std::uint64_t maxBytes = kAnySize);

// Without opening it: "" when `path` is a regular file or holds nothing, otherwise the
// reason it cannot be read as one (as above), for a reader that opens the file itself.
std::string NotARegularFile(const std::string& path);

}  // namespace engine

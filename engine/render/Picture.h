#pragma once
// An RGBA8 picture, rows from the top.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // x from the left, y from the TOP (as the rows are stored).
    Color32 At(int x, int y) const;
    // Writes a PNG; false (logged) when the file cannot be written.
    bool WritePng(const std::string& path) const;
    // Reads an image file (PNG and the other formats stb_image knows) as RGBA8; nullopt
    // (logged with the reason) when it cannot be read.
    static std::optional<Picture> Read(const std::string& path);
};

}  // namespace engine

#pragma once
// An RGBA8 picture, rows from the top.
#include <cstdint>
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
};

}  // namespace engine

#pragma once
// A texture the UI made (procedural sprites, the glyph atlas): RGBA8 pixels kept on the CPU,
// row 0 at the top. The drawing adapter uploads it again whenever the version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct UiTexture {
    UiTexture(std::string name_, int w, int h)
        : name(std::move(name_)),
          width(w),
          height(h),
          rgba(static_cast<std::size_t>(w) * h * 4, 0),
          id(NextId()) {}

    std::string name;
    int width, height;
    std::vector<std::uint8_t> rgba;
    std::uint64_t id;           // unique for the run
    std::uint64_t version = 1;  // raised on every change of the pixels

    std::uint8_t* pixel(int x, int y) {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }

    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

}  // namespace engine

/*
 * Moves RGBA8 pixels between memory and image files through stb, and looks up single pixels. File
 * failures are logged and reported through the return value.
 */
#include "engine/render/Picture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

Color32 Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Four bytes a pixel, widened before multiplying so that big pictures do not overflow int. At
    // width 10, pixel x 3, y 2 starts at byte 92.
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Picture::WritePng(const std::string& path) const {
    // stb reads width * height * 4 bytes without knowing the vector's length, so a mismatch must
    // stop here.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("Picture: nothing to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Picture: cannot write " + path);
        return false;
    }
    return true;
}

std::optional<Picture> Picture::Read(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb convert every file to RGBA, whatever channels reports.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        Log::Error("Picture: cannot read " + path +
                   (why ? std::string(": ") + why : std::string()));
        return std::nullopt;
    }
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return p;
}

}  // namespace engine

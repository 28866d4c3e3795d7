/*
 * Keeps the textures and draw batches of the 2D layer in one static store in main memory, without
 * calling OpenGL. Textures are found by handle and carry a version, by which the renderer sees
 * that its GPU copy is out of date. Batches belong to one frame: Submit, NextBatch and batches()
 * each first retire those of another frame, and NextBatch builds new ones from the retired
 * storage. Nothing is locked, so the calls have to come from one thread.
 */
#include "engine/render/Canvas2D.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Texture2D {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 1;
    bool tiled = false;
};

struct CanvasStore {
    std::unordered_map<TextureHandle, Texture2D> textures;
    TextureHandle next = 1;
    std::uint64_t nextVersion = 1;
    std::vector<DrawBatch2D> batches;
    std::vector<DrawBatch2D> spare;  // earlier frames' batches, their vertex storage kept
    std::uint64_t batchFrame = 0;
};

CanvasStore& Store() {
    static CanvasStore store;
    return store;
}

// The frame number decides, not a call at the frame's end: the first Submit, NextBatch or
// batches() after it changes moves the old batches to `spare`, where NextBatch finds their vertex
// storage.
void DropStaleBatches() {
    auto& s = Store();
    if (s.batchFrame != Time::frameCount()) {
        for (DrawBatch2D& b : s.batches) s.spare.push_back(std::move(b));
        s.batches.clear();
        s.batchFrame = Time::frameCount();
    }
}

}  // namespace

TextureHandle Canvas2D::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("Canvas2D: texture size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not usable");
        return 0;
    }
    // Four bytes a pixel, worked out in size_t: at the 16384 x 16384 limit this is 1073741824.
    std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!rgba.empty() && rgba.size() != bytes) {
        Log::Error("Canvas2D: texture " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
                   std::to_string(bytes) + " bytes, got " + std::to_string(rgba.size()));
        return 0;
    }
    auto& s = Store();
    Texture2D t;
    t.width = width;
    t.height = height;
    t.pixels.assign(bytes, 0);
    if (!rgba.empty()) std::memcpy(t.pixels.data(), rgba.data(), bytes);
    t.version = s.nextVersion++;
    // Handles count up from 1, which leaves 0 free for "no texture". Clear does not reset the
    // count.
    TextureHandle h = s.next++;
    s.textures.emplace(h, std::move(t));
    return h;
}

bool Canvas2D::UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                             std::span<const std::uint8_t> rgba) {
    auto& s = Store();
    auto it = s.textures.find(texture);
    if (it == s.textures.end()) return false;
    Texture2D& t = it->second;
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > t.width || y + height > t.height ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("Canvas2D: update of texture " + std::to_string(texture) + " at " + std::to_string(x) + "," +
                   std::to_string(y) + " size " + std::to_string(width) + "x" + std::to_string(height) +
                   " does not fit");
        return false;
    }
    // Row by row, since the rectangle's rows lie t.width pixels apart in the texture but directly
    // after each other in `rgba`. In a texture 100 wide, row 2 at x 10 starts at byte (2 * 100 +
    // 10) * 4 = 840.
    for (int row = 0; row < height; ++row)
        std::memcpy(&t.pixels[(static_cast<std::size_t>(y + row) * static_cast<std::size_t>(t.width) +
                               static_cast<std::size_t>(x)) * 4],
                    &rgba[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4],
                    static_cast<std::size_t>(width) * 4);
    t.version = s.nextVersion++;
    return true;
}

void Canvas2D::DestroyTexture(TextureHandle texture) { Store().textures.erase(texture); }

bool Canvas2D::TextureSize(TextureHandle texture, int& width, int& height) {
    auto& s = Store();
    auto it = s.textures.find(texture);
    if (it == s.textures.end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

const std::vector<std::uint8_t>* Canvas2D::PixelsOf(TextureHandle texture) {
    auto& s = Store();
    auto it = s.textures.find(texture);
    return it == s.textures.end() ? nullptr : &it->second.pixels;
}

void Canvas2D::SetTiled(TextureHandle texture, bool tiled) {
    auto& all = Store().textures;
    if (auto it = all.find(texture); it != all.end()) {
        it->second.tiled = tiled;
        it->second.version = ++Store().nextVersion;
    }
}

bool Canvas2D::Tiled(TextureHandle texture) {
    const auto& all = Store().textures;
    auto it = all.find(texture);
    return it != all.end() && it->second.tiled;
}

std::uint64_t Canvas2D::TextureVersion(TextureHandle texture) {
    auto& s = Store();
    auto it = s.textures.find(texture);
    return it == s.textures.end() ? 0 : it->second.version;
}

void Canvas2D::Submit(DrawBatch2D batch) {
    DropStaleBatches();
    if (batch.vertices.size() < 3) return;
    // Cuts off an unfinished triangle: 8 vertices become 8 / 3 * 3 = 6.
    batch.vertices.resize(batch.vertices.size() / 3 * 3);
    Store().batches.push_back(std::move(batch));
}

// The reference is into the `batches` vector, so the next NextBatch or Submit may move the batch
// elsewhere: fill it before either. Unlike in Submit, nothing trims the vertex count here.
DrawBatch2D& Canvas2D::NextBatch() {
    DropStaleBatches();
    auto& s = Store();
    if (s.spare.empty()) return s.batches.emplace_back();
    DrawBatch2D& b = s.batches.emplace_back(std::move(s.spare.back()));
    s.spare.pop_back();
    // The moved batch still holds its last user's values, so each field is put back by hand; a new
    // field in DrawBatch2D needs a line here too. clear() keeps the vector's capacity.
    b.texture = 0;
    b.vertices.clear();
    b.scissor.reset();
    b.sortOrder = 0;
    b.camera = nullptr;
    b.linearFilter = true;
    return b;
}

const std::vector<DrawBatch2D>& Canvas2D::batches() {
    DropStaleBatches();
    return Store().batches;
}

std::size_t Canvas2D::textureCount() { return Store().textures.size(); }

void Canvas2D::Clear() {
    auto& s = Store();
    s.textures.clear();
    s.batches.clear();
    s.spare.clear();
}

}  // namespace engine

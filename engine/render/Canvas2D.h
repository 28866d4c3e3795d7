#pragma once
// 2D drawing for the UI toolkit: RGBA8 textures by handle and, each frame, batches of
// textured, coloured triangles in screen pixels (origin bottom-left, like Input and
// Camera::WorldToScreenPoint).
//
//   TextureHandle atlas = Canvas2D::CreateTexture(512, 512, pixels);   // once
//   Canvas2D::UpdateTexture(atlas, x, y, w, h, glyphPixels);           // when glyphs are added
//   DrawBatch2D b;  b.texture = atlas;  b.sortOrder = 10;
//   b.vertices = {...};   // 3 vertices per triangle
//   Canvas2D::Submit(std::move(b));                                    // every frame
//
// Rules:
// - Submit during the frame, before systems Render (Update, LateUpdate, AfterLateUpdate).
//   Batches are for the frame they were submitted in only; a later frame's first Submit
//   drops what is left of earlier frames, so nothing piles up when nobody draws.
// - Screen batches (camera == nullptr) are drawn after every camera, in ascending sortOrder
//   (equal orders in submit order), over the whole screen without depth test.
//   Camera batches are drawn right after that camera's own 3D pass (before the overlay
//   cameras stacked on it), clipped to its viewport: for canvases bound to a camera.
// - Colour is multiplied with the texture (straight alpha, "source over" blending);
//   texture 0 is plain white, so untextured shapes need no texture.
// - The scissor rectangle (pixels, origin bottom-left) clips the batch when set.
// - Textures are kept in memory as well, so they work headless and survive a lost context;
//   PixelsOf reads them back (tests, tools). Texture coordinates: (0,0) is the first row
//   given (the top of an image as usually stored), (1,1) the far corner.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

using TextureHandle = std::uint32_t;  // 0 is "no texture" (white)

struct Vertex2D {
    Vector2 position;  // (pixels) origin bottom-left
    Vector2 uv;        // texture coordinates
    Color32 color;     // multiplies the texture
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;  // (pixels) x, y the bottom-left corner
    bool operator==(const RectInt&) const = default;
};

struct DrawBatch2D {
    TextureHandle texture = 0;
    std::vector<Vertex2D> vertices;  // triangle list
    std::optional<RectInt> scissor;
    int sortOrder = 0;               // lower first
    Camera* camera = nullptr;        // null: screen overlay after all cameras
    bool linearFilter = true;        // false: nearest (pixel art, 1:1 glyphs)
};

class Canvas2D {
public:
    // Pixels are width*height RGBA8, row by row; empty gives a transparent texture.
    // Returns 0 (and logs) for sizes that are not positive or pixels of the wrong size.
    static TextureHandle CreateTexture(int width, int height, std::span<const std::uint8_t> rgba = {});
    // Replaces a rectangle (x, y from the first row and column); false if it falls outside.
    static bool UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                              std::span<const std::uint8_t> rgba);
    static void DestroyTexture(TextureHandle texture);
    static bool TextureSize(TextureHandle texture, int& width, int& height);
    static const std::vector<std::uint8_t>* PixelsOf(TextureHandle texture);
    // A tiled texture repeats past its edges and is mip-mapped (surface patterns); others
    // clamp (glyphs, pictures).
    static void SetTiled(TextureHandle texture, bool tiled);
    static bool Tiled(TextureHandle texture);

    static void Submit(DrawBatch2D batch);
    // A batch of the current frame to fill in, as Submit would add it (defaults, no
    // vertices), made from the storage of an earlier frame's batch: producers that fill it
    // each frame allocate nothing once their batches have grown. Whole triangles only.
    static DrawBatch2D& NextBatch();
    // The batches of the current frame, in submit order (the renderer sorts them).
    static const std::vector<DrawBatch2D>& batches();
    static std::size_t textureCount();
    // Forgets every texture and batch (tests; the renderer drops its GL copies).
    static void Clear();

    // Renderer side: a texture's content version (increases on every update), 0 if unknown.
    static std::uint64_t TextureVersion(TextureHandle texture);
};

}  // namespace engine

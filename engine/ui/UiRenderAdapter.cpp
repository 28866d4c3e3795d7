// The UI's only contact with the renderer: textures mirrored into Canvas2D by handle, and the
// frame's batches submitted as screen overlay batches.
#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTexture.h"

namespace engine {

namespace {
// Handle 0 means no canvas texture exists yet. The version is that of the pixels last uploaded,
// not a counter of its own.
struct Mirror {
    TextureHandle handle = 0;
    std::uint64_t version = 0;
};
// Keyed by the texture's id, which NextId does not repeat within a run. An address could be reused
// by a later texture, which would then pick up the wrong handle.
std::map<std::uint64_t, Mirror>& Mirrors() {
    static std::map<std::uint64_t, Mirror> m;
    return m;
}

TextureHandle HandleFor(const UiTexture* t) {
    if (!t) return 0;
    Mirror& m = Mirrors()[t->id];
    int w = 0, h = 0;
    // Clearing the mirror sets the handle to 0, which skips the resize test and leads to the
    // creation below.
    if (m.handle && !Canvas2D::TextureSize(m.handle, w, h)) m = {};  // the renderer forgot it
    if (m.handle && (w != t->width || h != t->height)) {  // resized: a copy of the new size
        Canvas2D::DestroyTexture(m.handle);
        m = {};
    }
    if (!m.handle) {
        m.handle = Canvas2D::CreateTexture(t->width, t->height, t->rgba);
        m.version = t->version;
    } else if (m.version != t->version) {
        // Writes the whole rectangle into the existing texture, so the sizes must match, which the
        // resize test above ensures. A texture uploaded at version 1 and since raised to 2 comes
        // here once, then matches again.
        Canvas2D::UpdateTexture(m.handle, 0, 0, t->width, t->height, t->rgba);
        m.version = t->version;
    }
    return m.handle;
}
}  // namespace

bool RendererDraws() {
    if (!Engine::HasCurrent()) return false;
    RenderSystem* r = Engine::Current().GetSystem<RenderSystem>();
    return r && r->ok() && r->mode() != RenderMode::Headless;
}

void SubmitUiBatches(const std::vector<UiBatch>& batches) {
    for (const UiBatch& b : batches) {
        // Tested before NextBatch, so a batch without a triangle takes no slot in the canvas.
        if (b.vertices.size() < 3) continue;
        DrawBatch2D& d = Canvas2D::NextBatch();
        d.texture = HandleFor(b.texture);
        d.sortOrder = b.sortOrder;
        if (b.camera) d.camera = b.camera->GetComponent<Camera>();
        if (b.clip) {
            // Rounded outwards so that partly covered edge pixels stay visible: a clip from x 10.4
            // to 20.2 becomes 10 to 21, a scissor 11 wide.
            int x0 = static_cast<int>(std::floor(b.clip->x)),
                y0 = static_cast<int>(std::floor(b.clip->y));
            int x1 = static_cast<int>(std::ceil(b.clip->xMax())),
                y1 = static_cast<int>(std::ceil(b.clip->yMax()));
            d.scissor = RectInt{x0, y0, x1 - x0, y1 - y0};
        }
        // Integer division drops an incomplete last triangle: 8 vertices submit 6.
        const std::size_t whole = b.vertices.size() / 3 * 3;  // whole triangles
        for (std::size_t i = 0; i < whole; ++i) {
            const UiVertex& v = b.vertices[i];
            d.vertices.push_back({v.position, v.uv, v.color});
        }
    }
}

Vector2 UiScreen::size() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
UiRect UiScreen::safeArea() {
    Rect r = Screen::safeArea();
    return {r.x, r.y, r.width, r.height};
}

}  // namespace engine

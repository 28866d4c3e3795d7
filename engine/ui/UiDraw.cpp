/*
 * Flattens each canvas's graphics into triangle lists that can be submitted in order. Every
 * graphic fills one shared scratch mesh, its object's mesh modifiers edit that mesh, and the
 * result is transformed, tinted and appended to the current batch. Batches left from the previous
 * call are overwritten from the front, with `used` marking how many are valid.
 */
#include "engine/ui/UiDraw.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

void BuildUiBatches(const std::vector<Canvas*>& canvases, std::vector<UiBatch>& out) {
    // Kept from call to call, as are the batches' vertex lists in `out`: a frame that draws
    // what the last one drew allocates nothing. The UI runs on the main thread only.
    static std::vector<GraphicEntry> entries;
    static UiMesh mesh;
    std::size_t used = 0;
    for (Canvas* canvas : canvases) {
        if (canvas->renderMode == CanvasRenderMode::WorldSpace) continue;
        entries.clear();
        CollectGraphics(canvas, entries);
        int order = canvas->effectiveSortingOrder();
        Canvas* root = canvas->rootCanvas();
        GameObject* camera = root->renderMode == CanvasRenderMode::ScreenSpaceCamera
                                 ? root->worldCamera.get()
                                 : nullptr;
        for (const GraphicEntry& e : entries) {
            if (e.alpha <= 0) continue;
            if (e.clip && (e.clip->width <= 0 || e.clip->height <= 0)) continue;
            mesh.Clear();
            e.graphic->PopulateMesh(mesh);
            // Modifiers run before the test for an empty mesh, as they may add or remove
            // triangles.
            ForEachUi<IMeshModifier>(e.graphic->gameObject(), [&](IMeshModifier& modifier, Component& c) {
                if (c.enabled()) modifier.ModifyMesh(mesh);
            });
            if (mesh.indices.empty()) continue;
            const UiTexture* tex = e.graphic->mainTexture();
            // Only the latest batch may be extended: joining an earlier one with the same texture
            // would draw this graphic beneath those in between.
            if (used == 0 || out[used - 1].texture != tex || out[used - 1].clip != e.clip ||
                out[used - 1].sortOrder != order || out[used - 1].camera != camera) {
                if (used == out.size()) out.emplace_back();
                UiBatch& fresh = out[used++];
                // A reused batch still holds its old values, so every field is set again.
                fresh.texture = tex;
                fresh.clip = e.clip;
                fresh.vertices.clear();
                fresh.sortOrder = order;
                fresh.camera = camera;
            }
            UiBatch& b = out[used - 1];
            Color tint = e.graphic->tint();
            // Fades multiply: a tint alpha of 0.5 under an entry alpha of 0.5 gives 0.25.
            tint.a *= e.alpha;
            const Matrix4x4& m = e.graphic->transform()->localToWorldMatrix();
            // Shared corners are written out once per index, so a quad's 4 vertices become 6.
            for (std::uint32_t i : mesh.indices) {
                UiVertex v = mesh.vertices[i];
                Vector3 p = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
                v.position = {p.x, p.y};
                v.color = Color32::From(v.color.ToColor() * tint);
                b.vertices.push_back(v);
            }
        }
    }
    // The static list must not keep pointers to graphics that may be destroyed before the next
    // call.
    entries.clear();
    out.resize(used);
}

}  // namespace engine

/*
 * Flattens the graphics of each canvas that is not in world space into coloured triangle lists.
 * Each graphic fills a shared scratch mesh, whose vertices are transformed, tinted and appended to
 * the current batch. Batches are added to the caller's list, which is not cleared first.
 */
#include "engine/ui/UiDraw.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

void BuildUiBatches(const std::vector<Canvas*>& canvases, std::vector<UiBatch>& out) {
    std::vector<GraphicEntry> entries;
    UiMesh mesh;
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
            if (mesh.indices.empty()) continue;
            const UiTexture* tex = e.graphic->mainTexture();
            // Only neighbours in drawing order are merged, because joining others would change
            // what covers what: textures A, B, A give three batches.
            if (out.empty() || out.back().texture != tex || out.back().clip != e.clip ||
                out.back().sortOrder != order || out.back().camera != camera)
                out.push_back(UiBatch{tex, e.clip, {}, order, camera});
            UiBatch& b = out.back();
            Color tint = e.graphic->tint();
            tint.a *= e.alpha;
            const Matrix4x4& m = e.graphic->transform()->localToWorldMatrix();
            // Batches have no index list, so shared corners are repeated: a quad's 4 vertices
            // become 6. Tint multiplies the vertex colour, with the entry's alpha already folded
            // in.
            for (std::uint32_t i : mesh.indices) {
                UiVertex v = mesh.vertices[i];
                Vector3 p = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
                v.position = {p.x, p.y};
                v.color = Color32::From(v.color.ToColor() * tint);
                b.vertices.push_back(v);
            }
        }
    }
}

}  // namespace engine

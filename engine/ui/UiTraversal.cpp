/*
 * Flattens a canvas's object tree into the list of graphics to draw, each with the clip, alpha and
 * raycast state that apply to it. CollectGraphics sets the starting state from the groups above
 * the canvas, and Walk recurses through the children. Walk takes that state by value, so what one
 * branch changes never reaches its siblings.
 */
#include "engine/ui/UiTraversal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

namespace {
void Walk(GameObject* go, std::optional<UiRect> clip, float alpha, bool blocks,
          std::vector<GraphicEntry>& out) {
    // An inactive object drops its whole subtree, whereas a disabled graphic further down drops
    // only itself.
    if (!go->activeInHierarchy()) return;
    RectMask2D* mask = nullptr;
    for (auto& comp : go->components()) {
        if (!comp->alive()) continue;
        if (auto* m = UiCast<RectMask2D>(comp.get())) mask = m;
        auto* g = UiCast<CanvasGroup>(comp.get());
        if (!g || !g->enabled()) continue;
        // Such a group starts afresh: under a parent alpha of 0.5, a group of 0.5 gives 0.25
        // normally, but 0.5 when it ignores its parents.
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    if (mask && mask->enabled()) {
        if (auto* rt = go->GetComponent<RectTransform>()) {
            UiRect r = rt->worldRect();
            // The mask also clips graphics on its own object. Masks that do not meet leave an
            // empty rectangle, not an absent one, which would mean unclipped.
            clip = clip ? UiRect::Intersect(*clip, r) : r;
        }
    }
    ForEachUi<Graphic>(go, [&](Graphic& g, Component&) {
        if (g.enabled()) out.push_back({&g, clip, alpha, blocks});
    });
    for (Transform* child : go->transform()->children()) {
        GameObject* c = child->gameObject();
        // A nested canvas with its own sorting draws on its own.
        if (auto* nested = c->GetComponent<Canvas>();
            nested && nested->enabled() && nested->overrideSorting)
            continue;
        Walk(c, clip, alpha, blocks, out);
    }
}
}  // namespace

void CollectGraphics(Canvas* canvas, std::vector<GraphicEntry>& out) {
    GameObject* root = canvas->gameObject();
    float alpha = 1;
    bool blocks = true;
    // Groups above a nested canvas still count.
    if (Transform* p = root->transform()->parent()) {
        alpha = CanvasGroup::AlphaFor(p->gameObject());
        blocks = CanvasGroup::BlocksRaycastsFor(p->gameObject());
    }
    // Starts without a clip, so masks above a nested canvas do not cut it, although groups above
    // it still fade it.
    Walk(root, std::nullopt, alpha, blocks, out);
}

}  // namespace engine

/*
 * Runs a full layout of a subtree at once, or marks the root canvas's layout dirty. The immediate
 * rebuild measures and places widths before it measures heights, so heights can depend on final
 * widths. Measuring walks children before parents, and placing walks parents before children.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

namespace {
template <typename F>
void Gather(GameObject* go, F&& call) {
    if (!go->activeInHierarchy()) return;
    // Children go first, because a parent group's totals are built from their sizes.
    for (Transform* child : go->transform()->children()) Gather(child->gameObject(), call);
    for (auto& c : go->components()) {
        if (!LayoutUtility::Participates(c.get())) continue;
        if (auto* e = UiCast<ILayoutElement>(c.get())) call(*e);
    }
}

template <typename F>
void Control(GameObject* go, F&& call) {
    if (!go->activeInHierarchy()) return;
    // By index over the components there were at the start: a controller may add one (a
    // rectangle) while we walk.
    const auto& comps = go->components();
    const std::size_t count = comps.size();
    // The first pass runs self controllers, so group controllers on the same object see its final
    // size.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = comps[i].get();
            if (!LayoutUtility::Participates(c)) continue;
            if (auto* ctl = UiCast<ILayoutController>(c); ctl && ctl->selfController() == (pass == 0)) call(*ctl);
        }
    const auto& children = go->transform()->children();
    // Descends after this object's controllers have sized the children, which then arrange their
    // own contents within those sizes.
    for (std::size_t i = 0; i < children.size(); ++i) Control(children[i]->gameObject(), call);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    GameObject* go = root->gameObject();
    Gather(go, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(go, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Gather(go, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(go, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    // Without a canvas above the rectangle, nothing is marked.
    if (Canvas* canvas = rect->gameObject()->GetComponentInParent<Canvas>()) canvas->rootCanvas()->layout().MarkDirty();
}

}  // namespace engine

#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

namespace {
template <typename F>
void Gather(GameObject* go, F&& call) {
    if (!go->activeInHierarchy()) return;
    for (Transform* child : go->transform()->children()) Gather(child->gameObject(), call);
    for (auto& c : go->components()) {
        if (!LayoutUtility::Participates(c.get())) continue;
        if (auto* e = UiCast<ILayoutElement>(c.get())) call(*e);
    }
}

template <typename F>
void Control(GameObject* go, F&& call) {
    if (!go->activeInHierarchy()) return;
    // Copy: a controller may add components (a rectangle) while we walk.
    std::vector<Component*> comps;
    for (auto& c : go->components()) comps.push_back(c.get());
    for (int pass = 0; pass < 2; ++pass)
        for (Component* c : comps) {
            if (!LayoutUtility::Participates(c)) continue;
            if (auto* ctl = UiCast<ILayoutController>(c);
                ctl && ctl->selfController() == (pass == 0))
                call(*ctl);
        }
    std::vector<Transform*> children = go->transform()->children();
    for (Transform* child : children) Control(child->gameObject(), call);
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

}  // namespace engine

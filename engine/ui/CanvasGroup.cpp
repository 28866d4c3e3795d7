/*
 * Folds the groups on an object and its ancestors into one answer, either by a fresh walk up the
 * tree on each call or, in CanvasGroupChain, from a list gathered earlier.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"

namespace engine {

namespace {
// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <typename F>
void ForGroups(const GameObject* object, F&& visit) {
    // A null object visits nothing, so alpha stays 1 and both switches stay true.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* g = CachedCast<CanvasGroup>(c.get());
            if (!g || !g->alive() || !g->enabled()) continue;
            visit(*g);
            // Tested after the visit, so a group that ignores its parents still counts itself.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* object) {
    float a = 1;
    // Two groups of 0.5 give 0.25.
    ForGroups(object, [&](CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableFor(const GameObject* object) {
    bool on = true;
    ForGroups(object, [&](CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* object) {
    bool on = true;
    ForGroups(object, [&](CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

bool CanvasGroupChain::InteractableFor(const GameObject* object) {
    const std::uint64_t version = HierarchyVersion::current();
    if (object != object_ || version != version_) {
        // The list runs to the root, even past a group with ignoreParentGroups: that flag is read
        // at each question, so it can change without a new gathering.
        groups_.clear();
        for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
            for (auto& c : t->gameObject()->components())
                if (auto* g = CachedCast<CanvasGroup>(c.get()); g && g->alive() && g->enabled()) groups_.push_back(g);
        object_ = object;
        version_ = version;
    }
    for (const CanvasGroup* g : groups_) {
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

}  // namespace engine

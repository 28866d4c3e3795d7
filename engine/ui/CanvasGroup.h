#pragma once
// Transparency and input switches for a whole subtree. Groups multiply down the hierarchy
// unless one ignores its parents.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;             // [0, 1], multiplies every graphic below
    bool interactable = true;    // false: the widgets below ignore input
    bool blocksRaycasts = true;  // false: the pointer passes through the subtree
    bool ignoreParentGroups = false;

    // The combined values of the groups on the object and its parents.
    static float AlphaFor(const GameObject* object);
    static bool InteractableFor(const GameObject* object);
    static bool BlocksRaycastsFor(const GameObject* object);

    template <typename F>
    static void Reflect(F& f) {
        f("alpha", &CanvasGroup::alpha);
        f("interactable", &CanvasGroup::interactable);
        f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }
};

// The enabled groups on one object and its parents, for a widget that asks every frame:
// gathered again only when the object tree changes (HierarchyVersion: groups added, removed,
// enabled, disabled or destroyed, objects moved or (de)activated); their fields are read
// afresh at each question.
class CanvasGroupChain {
public:
    // CanvasGroup::InteractableFor(object), the same answer.
    bool InteractableFor(const GameObject* object);

private:
    std::vector<CanvasGroup*> groups_;  // from the object up
    const GameObject* object_ = nullptr;
    std::uint64_t version_ = 0;  // HierarchyVersion of groups_; 0: never gathered
};

}  // namespace engine

#pragma once
// Casts from a component to one of the UI's interfaces (layout element, event handler,
// graphic): a CachedCast, as layout, raycasts and event routing ask this for every component
// of every object they visit. Main thread only, like the rest of the UI.
#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"

namespace engine {

template <typename I>
I* UiCast(Component* c) {
    return CachedCast<I>(c);
}

// Every live component of the interface kind on the object, in order.
template <typename I, typename F>
void ForEachUi(const GameObject* go, F&& visit);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <typename I, typename F>
void ForEachUi(const GameObject* go, F&& visit) {
    for (auto& c : go->components())
        if (c->alive())
            if (I* i = UiCast<I>(c.get())) visit(*i, *c);
}

}  // namespace engine

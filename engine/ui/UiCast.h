#pragma once
// Casts from a component to one of the UI's interfaces (layout element, event handler,
// graphic) without a full dynamic_cast each time: the offset of the interface inside each
// concrete component type is found once by dynamic_cast and remembered. Layout, raycasts and
// event routing ask this for every component of every object each frame. Valid because UI
// interfaces are never virtual bases. Main thread only, like the rest of the UI.
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

template <typename I>
I* UiCast(Component* c) {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*c);
    auto it = offsets.find(type);
    if (it == offsets.end()) {
        I* i = dynamic_cast<I*>(c);
        std::ptrdiff_t offset = i ? reinterpret_cast<char*>(i) - reinterpret_cast<char*>(c) : kNone;
        it = offsets.emplace(type, offset).first;
    }
    if (it->second == kNone) return nullptr;
    return reinterpret_cast<I*>(reinterpret_cast<char*>(c) + it->second);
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

/*
 * Keeps two process-wide indexes over the registered component types: Add fills both, and the
 * lookups read one by name or the other by a component's runtime type. Returned pointers lead into
 * the name index.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::map<std::type_index, const ComponentType*> byType;
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void ComponentRegistry::Add(ComponentType type) {
    auto& r = R();
    auto existing = r.byName.find(type.name);
    if (existing != r.byName.end()) {
        if (existing->second.type != type.type)
            Log::Error("ComponentRegistry: two types are registered as \"" + type.name + "\"");
        return;
    }
    auto [it, inserted] = r.byName.emplace(type.name, type);
    // Map nodes never move, so this address stays valid as more types arrive. A type added under a
    // second name keeps its first in byType.
    r.byType.emplace(it->second.type, &it->second);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(const Component& c) {
    auto& r = R();
    // typeid gives the dynamic type, so an unregistered subclass of a registered type is not
    // found.
    auto it = r.byType.find(std::type_index(typeid(c)));
    return it == r.byType.end() ? nullptr : it->second;
}

const std::string& ComponentRegistry::NameOf(const Component& c) {
    static const std::string none;
    const ComponentType* t = Find(c);
    return t ? t->name : none;
}

}  // namespace engine

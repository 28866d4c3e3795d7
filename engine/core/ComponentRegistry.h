/*
 * Turns a C++ component type into a table entry that can build an instance from a name and reach
 * its reflected fields. Register captures the type in a factory and hands the entry to Add; the
 * template at the end uses the component lookup to turn a target object into a typed reference.
 */
#pragma once
// Component types by name, with their reflected fields, so that scene and template files
// can create them. Each module registers its types once at start-up:
//   ComponentRegistry::Register<Spinner>("Spinner");
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    // Not owned: Register stores the address of the list FieldsOf<T>() returns, which has to
    // outlive the entry.
    const std::vector<FieldInfo>* fields;
};

class ComponentRegistry {
public:
    template <typename T> static void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        Add(ComponentType{std::move(name), std::type_index(typeid(T)),
                          [] { return std::make_unique<T>(); }, &FieldsOf<T>()});
    }
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const Component& c);
    static const std::string& NameOf(const Component& c);

private:
    static void Add(ComponentType type);
};

template <typename T> bool FieldCodec<Ref<T>>::Assign(GameObject* go, Ref<T>& out) {
    if constexpr (std::is_same_v<T, GameObject>) {
        out = go;
        return true;
    } else if constexpr (std::is_same_v<T, Transform>) {
        static_assert(!std::is_same_v<T, Transform>, "use Ref<GameObject> and ->transform()");
        return false;
    } else {
        // When the object has no T, out is still overwritten, with null, and the result is false.
        T* c = go->GetComponent<T>();
        out = c;
        return c != nullptr;
    }
}

}  // namespace engine

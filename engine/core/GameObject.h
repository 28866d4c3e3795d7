#pragma once
// A named object in a scene: tag, layer, active flag, a Transform and components.
// Created and destroyed only through the engine (Create, Instantiate, Destroy).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    ~GameObject() override;

    // A new, active, empty object at the root of the active scene (or under parent).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first active object with that name in a loaded scene; a name with '/' is a path
    // from a root object ("Canvas/Panel/Button"). Null when there is none.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    int layer() const { return layer_; }

    // Drawing marks: a renderer that draws this object in a frame says so, and whoever does
    // work only for what is seen (an animator writing a pose) asks whether it was drawn in the
    // frame before this one (or in this one). Nothing is ever drawn in a headless run.
    void MarkDrawn();
    bool drawnLately() const;
    void SetLayer(int layer);
    // By name; false (and a warning) for a name no layer has.
    bool SetLayer(std::string_view layerName);
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // The scene of this object's root.
    Scene* scene() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component by its registered type name; null (and an error) when unknown.
    Component* AddComponent(std::string_view typeName);

    template <typename T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && t->alive()) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && t->alive()) out.push_back(t);
        return out;
    }
    // This object first, then up the parents.
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    // This object first, then its children depth first.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* c = GetComponent<T>()) return c;
        for (Transform* child : transform_.children())
            if (auto* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same into a vector the caller keeps (cleared first), so a frame need not allocate.
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    explicit GameObject(std::string n);

    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && t->alive()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged(Scene* previousScene);
    void RefreshActive();

    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    std::uint64_t drawnFrame_ = 0;  // Time::frameCount() when last drawn; 0: never
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool building_ = false;  // being built from a template: no callbacks until finished
    Scene* scene_ = nullptr;  // meaningful on roots
};

}  // namespace engine

#pragma once
// Builds object trees from descriptions (scene files, templates, clones) and writes them back.
//
// An object description:
//   { "name": "Bike", "tag": "Player", "layer": "Default" | 8, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) | [x, y, z, w], "scale": [...],
//     "components": [ { "type": "Rigidbody", "enabled": true, "mass": 200, ... } ],
//     "children": [ ...descriptions... ],
//     "template": "Props/Spinner",     // build that template here, then apply this entry
//     "overrides": { "Child/Path": { "ComponentType": { "field": value } } } }
// A scene file is { "objects": [ ...descriptions... ] }.
// Fields take effect and references resolve before any Awake; every object wakes once the
// whole tree is built. Errors name the file, object, component and field, and the rest of the
// tree is still built.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace engine {

class Scene;

class ObjectBuilder {
public:
    // Builds under parent (or at the root of the active scene) and wakes the tree.
    static GameObject* Build(const Json& description, const std::string& label, Transform* parent);
    // Builds a scene file's roots into the active scene and wakes them; returns the roots.
    static std::vector<GameObject*> BuildScene(const Json& sceneFile, const std::string& label);
    // The description of a live tree (registered components only), for cloning.
    static Json Write(GameObject& root);
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Clones the component's object and returns the same component on the clone.
template <typename T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* clone = Instantiate(original->gameObject(), parent);
    return clone ? clone->template GetComponent<T>() : nullptr;
}

}  // namespace engine

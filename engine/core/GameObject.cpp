/*
 * Handles an object's lookup by name or tag, its layer, its active state and scene, and the
 * attaching of components. The effective active flag is cached per object and recomputed down the
 * tree when an object's own flag or its parent changes; the engine is told only if the effective
 * value flipped, and it then runs the callbacks. Changes to the hierarchy also bump
 * HierarchyVersion.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Components go before the transform they point at.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent, false);
}

GameObject* GameObject::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& objects = Engine::Current().objects();
    if (name.find('/') != std::string_view::npos) {
        std::string_view first = name.substr(0, name.find('/'));
        std::string_view rest = name.substr(name.find('/') + 1);
        bool absolute = first.empty();
        if (absolute) {
            // "/A/B/C" gives first "A" and rest "B/C", the same as "A/B/C": with or without the
            // leading slash, a path starts at a root object.
            first = rest.substr(0, rest.find('/'));
            rest = rest.find('/') == std::string_view::npos ? std::string_view{}
                                                            : rest.substr(rest.find('/') + 1);
        }
        for (auto& o : objects) {
            if (!o->alive() || o->transform()->parent() || o->name != first) continue;
            Transform* t = o->transform()->Find(rest);
            // An inactive match does not end the search; another root of the same name is tried
            // next.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    // Objects are kept in creation order, so among equal names the oldest active one is returned.
    for (auto& o : objects)
        if (o->alive() && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& o : Engine::Current().objects())
        if (o->alive() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& o : Engine::Current().objects())
        if (o->alive() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

void GameObject::SetLayer(int layer) {
    // An index out of range is ignored and the old layer stays.
    if (layer >= 0 && layer < Layers::Count) layer_ = layer;
}

bool GameObject::SetLayer(std::string_view layerName) {
    int l = Layers::NameToLayer(layerName);
    if (l < 0) {
        Log::Warning("GameObject '" + name + "': no layer is named \"" + std::string(layerName) + "\"");
        return false;
    }
    layer_ = l;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    HierarchyVersion::Bump();
    bool before = activeInHierarchy_;
    RefreshActive();
    // Switching on a child of an inactive parent changes activeSelf_ alone, so no callbacks run.
    // While the object is being built, FinishBuilding reports the state instead.
    if (before != activeInHierarchy_ && !building_) Engine::Current().OnActiveChanged(*this);
}

void GameObject::RefreshActive() {
    Transform* p = transform_.parent();
    // Worked out before the recursion, because each child reads its parent's new value.
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    for (Transform* c : transform_.children()) c->gameObject()->RefreshActive();
}

void GameObject::OnParentChanged(Scene* previousScene) {
    HierarchyVersion::Bump();
    // A child taken out of its hierarchy stays in the scene it was in.
    if (!transform_.parent()) scene_ = previousScene;
    bool before = activeInHierarchy_;
    RefreshActive();
    if (before != activeInHierarchy_ && !building_) Engine::Current().OnActiveChanged(*this);
}

Scene* GameObject::scene() const {
    // The root's scene_ is the one that counts; a child's own may be left over from an earlier
    // place.
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        Log::Error("GameObject '" + name + "': no component type is named \"" +
                   std::string(typeName) + "\"");
        return nullptr;
    }
    auto c = type->create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointers are set before the engine hears of the component, since its Awake and
    // OnEnable may run inside OnComponentAttached.
    raw->gameObject_ = this;
    raw->transform_ = &transform_;
    components_.push_back(std::move(c));
    HierarchyVersion::Bump();
    Engine::Current().OnComponentAttached(*raw);
}

void GameObject::MarkDrawn() { drawnFrame_ = Time::frameCount(); }

// True in the frame of the drawing and the next: marked in frame 10, it holds at 10 and 11 but not
// at 12. Zero stands for not drawn yet.
bool GameObject::drawnLately() const { return drawnFrame_ != 0 && drawnFrame_ + 1 >= Time::frameCount(); }

}  // namespace engine

#pragma once
// Components give game objects their behaviour. The engine calls, per component:
//   Awake      once, when its object is first active in the hierarchy (even if disabled);
//   OnEnable   each time it becomes enabled while its object is active;
//   Start      once, before its first FixedUpdate/Update (at the next frame's start);
//   FixedUpdate zero or more times a frame, every fixed step of game time;
//   Update, LateUpdate once a frame;
//   OnDisable  when it stops being enabled-and-active (disabled, deactivated or destroyed);
//   OnDestroy  when it is destroyed, if Awake ran.
// Routines it starts stop when it is destroyed or its object is deactivated.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Enabled flag; a disabled component gets no frame callbacks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy and not being destroyed.
    bool isActiveAndEnabled() const { return live_; }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines: the body runs at once up to its first wait.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    // Delayed calls, in game time (stop while time scale is 0) or real time.
    RoutineId Invoke(std::function<void()> action, float delaySeconds);
    RoutineId InvokeRealtime(std::function<void()> action, float delaySeconds);
    RoutineId InvokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    // The registered type name (from the component registry), "" when unregistered.
    const std::string& typeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable did not yet
    std::vector<RoutineId> invokes_;
};

// The base of scripted components.
class Behaviour : public Component {};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

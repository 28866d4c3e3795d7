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
    Transform* transform() const { return transform_; }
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
    // The defaults of the frame callbacks do nothing and say so: the engine stops calling a
    // frame callback a component does not override (so an override never calls these).
    virtual void FixedUpdate() { unused_ |= kNoFixedUpdate; }
    virtual void Update() { unused_ |= kNoUpdate; }
    virtual void LateUpdate() { unused_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here as it is asked for all the time
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable did not yet
    enum : std::uint8_t { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4 };
    std::uint8_t unused_ = 0;  // frame callbacks found not overridden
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

#pragma once
// Implemented by components that want contact events. The physics world calls these on the
// components of a collider's object and of its body's object, after the step that found
// the change. Disabled components and objects being destroyed get nothing.
namespace engine {

class Collider;
struct Collision;

class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace engine

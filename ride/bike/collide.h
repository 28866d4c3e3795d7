#pragma once
// On each wheel (its object's name contains "front" or "rear"): breakable crates, bouncing
// balls, punch pads and the helicopter hook react to the wheels.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ContactListener.h"

class collide : public engine::Behaviour, public engine::ContactListener {
public:
    static bool isFrontWheel;  // in contact with something
    static bool isrearWheel;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    template <typename F> static void Reflect(F&) {}

private:
    void Touch(engine::GameObject* other, engine::Collider* otherCollider);
    bool IsFront() const;
    bool IsRear() const;
};

#pragma once
// A spinning obstacle: each physics step it spins its own body with a torque in acceleration
// mode (so the body's mass does not matter). Started by the rider's "rotater" triggers, which
// enable it. Touching something tagged "rigid" stops it for good and knocks that object
// loose as a "Hurdle"; touching something tagged "punch" gives it a huge kick about -up.
#include "engine/core/Component.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"

class torque : public engine::Behaviour, public engine::ContactListener {
public:
    engine::Ref<engine::Rigidbody> rigid;  // own body, found at start
    float speed = 0;                       // (rad/s²)
    bool isRight = false;                  // spin about -right (else about -forward)
    bool isBack = false;                   // spin about +forward, body left unconstrained

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    template <typename F> static void Reflect(F& f) {
        f("speed", &torque::speed);
        f("isRight", &torque::isRight);
        f("isBack", &torque::isBack);
    }
};

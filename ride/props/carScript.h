#pragma once
// A set-piece car: Space starts it, and from then on both rear wheels are driven every frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/WheelCollider.h"

class carScript : public engine::Behaviour {
public:
    engine::Ref<engine::WheelCollider> wheelRR, wheelRL;
    std::int32_t enginePower = 0;  // (N·m) per wheel
    bool go = false;

    void Update() override;

    template <typename F> static void Reflect(F& f) {
        f("wheelRR", &carScript::wheelRR);
        f("wheelRL", &carScript::wheelRL);
        f("enginePower", &carScript::enginePower);
        f("go", &carScript::go);
    }
};

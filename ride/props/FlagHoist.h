#pragma once
// A flag that is hoisted up its pole when told (a checkpoint does when it is first taken): it
// rises from where it stands to raisedHeight (its local height) at speed, then rests there.
#include "engine/core/Component.h"

class FlagHoist : public engine::Behaviour {
public:
    float raisedHeight = 2.0f;  // (m) local height at the top of the pole
    float speed = 2.0f;         // (m/s)

    template <typename F> static void Reflect(F& f) {
        f("raisedHeight", &FlagHoist::raisedHeight);
        f("speed", &FlagHoist::speed);
    }

    void Raise() { rising_ = true; }
    bool rising() const { return rising_; }
    void Update() override;

private:
    bool rising_ = false;
};

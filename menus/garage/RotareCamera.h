#pragma once
// A camera marker with a target and a number; it has no behaviour.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class RotareCamera : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    int number = 0;

    template <typename F> static void Reflect(F& f) {
        f("target", &RotareCamera::target);
        f("number", &RotareCamera::number);
    }
};

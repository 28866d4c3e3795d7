#pragma once
// Settings of a rotating set piece; it has no behaviour of its own.
#include "engine/core/Component.h"

class LevelsRotatingScript : public engine::Behaviour {
public:
    float speed = 10;
    float rotSpeed = 0;

    template <typename F> static void Reflect(F& f) {
        f("speed", &LevelsRotatingScript::speed);
        f("rotSpeed", &LevelsRotatingScript::rotSpeed);
    }
};

#pragma once
// Hides its object oldTime seconds after each time it is shown.
#include "engine/core/Component.h"

class DisableGameObj : public engine::Behaviour {
public:
    float oldTime = 1;  // (s)
    float isTime = 0;   // (s) left before hiding

    void OnEnable() override;
    void Update() override;

    template <typename F> static void Reflect(F& f) { f("oldTime", &DisableGameObj::oldTime); }
};

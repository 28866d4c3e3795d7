#pragma once
// An explosive that vanishes 1.5 s after the rider touches it (the rider's trigger sets
// isDestroy).
#include "engine/core/Component.h"

class TNTScripts : public engine::Behaviour {
public:
    static constexpr float kDelay = 1.5f;  // (s)
    bool isDestroy = false;

    void Update() override;

    template <typename F> static void Reflect(F& f) { f("isDestroy", &TNTScripts::isDestroy); }

private:
    bool scheduled_ = false;  // the flag may stay set for many frames; one destruction
};

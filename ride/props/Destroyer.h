#pragma once
// Removes its object a set time after the start, when destructible.
#include "engine/core/Component.h"

class Destroyer : public engine::Behaviour {
public:
    bool isDestructable = false;
    float DestroyAfter = 0;  // (s)

    void Start() override;

    template <typename F> static void Reflect(F& f) {
        f("isDestructable", &Destroyer::isDestructable);
        f("DestroyAfter", &Destroyer::DestroyAfter);
    }
};

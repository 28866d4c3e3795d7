#pragma once
// A simpler finish detector: its trigger entering the finish ("Complete") plays the finish
// sound and completes the level 3 s later.
#include "engine/core/Component.h"
#include "engine/physics/ContactListener.h"

class MyControl : public engine::Behaviour, public engine::ContactListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    template <typename F> static void Reflect(F&) {}
};

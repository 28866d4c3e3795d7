#pragma once
// A debugging probe: logs what lies straight ahead of its object each frame.
#include "engine/core/Component.h"

class Test : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> camera;  // not read

    void Update() override;

    template <typename F> static void Reflect(F& f) { f("camera", &Test::camera); }
};

#pragma once
// The first scene's only job until the splash exists: go on to the menu (build index 1).
#include "engine/core/Component.h"

class StartSceneLoader : public engine::Behaviour {
public:
    template <typename F> static void Reflect(F&) {}
    void Start() override;
};

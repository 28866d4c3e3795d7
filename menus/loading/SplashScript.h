#pragma once
// Writes the first-launch preferences, once per installation.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SplashScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bar;         // shown by the scene; not driven here
    engine::Ref<engine::GameObject> loadingObj;

    template <typename F> static void Reflect(F& f) {
        f("bar", &SplashScript::bar);
        f("loadingObj", &SplashScript::loadingObj);
    }

    void Awake() override;
    // What Awake does: nothing when "StartFirstGame" is set already.
    static void FirstLaunch();
};

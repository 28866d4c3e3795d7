#pragma once
// The complete panel's stars: shows `ea` star effects one after the other, each with the
// star sound. They start hidden when the panel first opens and then stay.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class starFxController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> starFX;  // the three star effects
    int ea = 0;             // stars to show
    int currentEa = 0;
    float delay = 0.3f;     // (s) between stars
    engine::Ref<engine::AudioSource> starSound;  // played with each star
    float currentDelay = 0;
    bool isEnd = false;
    int idStar = 0;
    static engine::Ref<starFxController> myStarFxController;

    template <typename F> static void Reflect(F& f) {
        f("starFX", &starFxController::starFX);
        f("ea", &starFxController::ea);
        f("delay", &starFxController::delay);
        f("starSound", &starFxController::starSound);
    }

    void Awake() override;
    void Start() override;
    void RunStar();

private:
    void Reset();
    engine::Routine ShowStars();
};

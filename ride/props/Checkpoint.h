#pragma once
// A checkpoint: when the player's collider enters it, it stores its position as the revive
// point, turns its renderer to the activated colour and plays the checkpoint sound; the HUD
// animation plays, and a flag on a hoist (FlagHoist) goes up, only on the first touch.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/ContactListener.h"
#include "engine/render/MeshRenderer.h"

class Checkpoint : public engine::Behaviour, public engine::ContactListener {
public:
    std::string tagToCheck = "Player";
    engine::Color activatedColor{0, 1, 0, 1};
    engine::Ref<engine::MeshRenderer> objectToChangeColor;
    engine::Ref<engine::AudioSource> audioSource;
    static engine::Ref<engine::GameObject> moto;  // the player's bike
    std::int32_t cp = 0;
    static std::int32_t scoreAtLastPoint;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Colours compare equal when their squared distance is below 1e-10.
    static bool SameColor(engine::Color a, engine::Color b);

    template <typename F> static void Reflect(F& f) {
        f("tagToCheck", &Checkpoint::tagToCheck);
        f("activatedColor", &Checkpoint::activatedColor);
        f("objectToChangeColor", &Checkpoint::objectToChangeColor);
        f("audioSource", &Checkpoint::audioSource);
        f("cp", &Checkpoint::cp);
    }
};

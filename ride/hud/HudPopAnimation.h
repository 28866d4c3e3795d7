#pragma once
// A short HUD animation (flip, checkpoint, revive): the caption pops up from small to full
// size and bounces; the session destroys it 1 s after spawning it.
#include "engine/core/Component.h"

class HudPopAnimation : public engine::Behaviour {
public:
    float startScale = 0.3f;  // share of the full size it starts at
    float popSeconds = 0.25f; // (s) to full size
    float punch = 0.15f;      // extra scale of the bounce

    template <typename F> static void Reflect(F& f) {
        f("startScale", &HudPopAnimation::startScale);
        f("popSeconds", &HudPopAnimation::popSeconds);
        f("punch", &HudPopAnimation::punch);
    }

    void Start() override;
};

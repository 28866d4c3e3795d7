#pragma once
// The first gamepad, pressing the HUD's controls on the control record as the HUD buttons do: right trigger throttle, left
// trigger brake, left stick lean (pushed left or pulled back leans back, like the HUD's left
// lean button; right or pushed forward leans forward), A jump, X nitro (held), Start pause and
// resume, B the back key. The ride controls act while the HUD is up and let go when it goes,
// as the HUD's own buttons do; on the panels the stick and A move over and press the panel's buttons (their
// focus navigators).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class controlHub;

class GamepadControls : public engine::Behaviour {
public:
    int pad = 0;                    // gamepad slot
    float triggerThreshold = 0.5f;  // a trigger beyond this is pressed (0..1)
    float stickThreshold = 0.5f;    // a stick beyond this leans (0..1)

    void Update() override;

    template <typename F> static void Reflect(F& f) {
        f("pad", &GamepadControls::pad);
        f("triggerThreshold", &GamepadControls::triggerThreshold);
        f("stickThreshold", &GamepadControls::stickThreshold);
    }

private:
    void Ride(controlHub& record);
    // The held controls as last passed to the handlers.
    bool throttle_ = false, brake_ = false, leanBack_ = false, leanForward_ = false, nitro_ = false;
    bool hudWasUp_ = false;
    engine::Ref<controlHub> hub_;
};

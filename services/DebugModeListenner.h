#pragma once
// Shows or hides debug-only content: runs debugIsOn while the debug mode is on and debugIsOff
// while it is off, at its creation and at every change of the mode.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UiEvent.h"

class DebugModeListenner : public engine::Behaviour {
public:
    engine::UiEvent<> debugIsOn;
    engine::UiEvent<> debugIsOff;

    template <typename F>
    static void Reflect(F& f) {
        f("debugIsOn", &DebugModeListenner::debugIsOn);
        f("debugIsOff", &DebugModeListenner::debugIsOff);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool on);
    engine::EventToken token_ = 0;
    bool subscribed_ = false;
};

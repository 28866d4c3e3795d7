#include "services/DebugModeListenner.h"

#include "services/DebugMode.h"

void DebugModeListenner::Awake() {
    engine::Ref<DebugModeListenner> self(this);
    token_ = DebugMode::OnChanged.Subscribe([self](bool on) {
        if (self) self->Apply(on);
    });
    subscribed_ = true;
    // A listener made after the panel's start (in a scene loaded later) matches the mode at once.
    Apply(DebugMode::IsOn());
}

void DebugModeListenner::OnDestroy() {
    if (subscribed_) DebugMode::OnChanged.Unsubscribe(token_);
    subscribed_ = false;
}

void DebugModeListenner::Apply(bool on) {
    if (on)
        debugIsOn.Invoke();
    else
        debugIsOff.Invoke();
}

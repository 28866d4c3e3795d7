#pragma once
// The start-up's "Checking ATT..." step: a short pause, the attribution start, a short pause,
// so that attribution begins before remote configuration, consent and ads. Only a phone that
// asks for tracking authorisation (iOS) asks the player first, while the status is not yet
// determined, and waits for the answer (at most kAuthorizationTimeout); Android, macOS and
// other players ask nothing. It sits beside the attribution component on one object.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

class AppsFlyerHelper;

class ATTHelper : public engine::Behaviour {
public:
    static constexpr float kStepPause = 0.1f;              // (s) before and after the start
    static constexpr float kAuthorizationTimeout = 60.0f;  // (s, real time) for the answer
    static ATTHelper* instance;

    engine::Ref<AppsFlyerHelper> appsFlyerHelper;  // taken from this object when not set

    template <typename F>
    static void Reflect(F& f) {
        f("appsFlyerHelper", &ATTHelper::appsFlyerHelper);
    }

    // The registered instance's attribution component, or none.
    static AppsFlyerHelper* GetAppsFlyerHelper();
    // Whether this platform asks the player for tracking authorisation.
    static bool AsksForTracking();
    static engine::Routine DOCheckATT();

    void Awake() override;
    void OnDestroy() override;
};

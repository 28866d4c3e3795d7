#pragma once
// The privacy consent step: asks the ad SDK's consent module to refresh what it knows, shows
// its consent form when one is needed, waits for the outcome while reporting each step to
// analytics, and then runs the routine the caller handed in (as a rule the AdMob start) only
// when ads may be requested. Also the reset of the stored consent and the privacy options form.
//
// One component sits on a persistent object and registers itself; the operations are static.
// The SDK's answers may come on its worker thread: each answer's work is handed to the main
// thread, so the form, the logs and the events all happen there; the flags it sets are atomic.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "sdk/consent/ConsentTypes.h"
#include "startup/OnceRoutine.h"

namespace engine {
class Button;
}

class UMP : public engine::Behaviour {
public:
    static constexpr std::string_view TAG = "UMP ";
    static UMP* instance;
    static std::atomic<bool> isChecking;
    // An update or a form has reported an error since the program started; never cleared.
    static std::atomic<bool> HasError;
    // The latest gather's routine, to run once ads may be requested.
    static std::shared_ptr<OnceRoutine> OnCanRequestAd;

    sdk::DebugGeography debugGeography = sdk::DebugGeography::Disabled;
    std::vector<std::string> testDeviceIds;   // hashed ids of test devices
    engine::Ref<engine::Button> buttonReset;  // optional: a press clears the stored consent

    template <typename F>
    static void Reflect(F& f) {
        f("debugGeography", &UMP::debugGeography)("testDeviceIds", &UMP::testDeviceIds);
        f("buttonReset", &UMP::buttonReset);
    }

    // onCanRequestAd may be empty; reset clears the stored consent first.
    static engine::Routine DOGatherConsent(OnceRoutine::Make onCanRequestAd, bool reset);
    static bool CanRequestAds();
    static bool ErrorAndStatusIsOk();
    // Whether the privacy options entry point must be offered now.
    static bool PrivacyOptionsRequired();
    // onComplete receives the error message, or nothing on success.
    using PrivacyDone = std::function<void(std::optional<std::string>)>;
    static void ShowPrivacyOptionsForm(engine::Button* privacyButton, PrivacyDone onComplete);
    static void ResetConsentInformation();
    // Makes the ads manager ask this component whether ads may be requested and renew consent
    // through it (the manager sits below the start-up and cannot call it by itself).
    static void AnswerForAds();

    // The status as log lines write it ("NOTREQUIRED").
    static std::string STATUS();
    static void ResetStatics();

    void Awake() override;
    void OnDestroy() override;

private:
    static void OnUpdateAnswer(std::optional<sdk::FormError> error);
    static void OnUpdate(std::optional<sdk::FormError> error);
    static void OnForm(std::optional<sdk::FormError> error);
};

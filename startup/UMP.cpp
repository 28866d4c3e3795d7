/*
 * Drives one consent check at a time through static state. DOGatherConsent stores the caller's
 * routine, raises isChecking and asks the SDK for an update; the answer reaches OnUpdate on the
 * main thread, which ends the check or opens the form, whose outcome OnForm takes. Meanwhile the
 * gather polls each frame until isChecking falls or the status is decided, then runs the stored
 * routine if ads may be requested. OnUpdate can queue that same routine, so both go through
 * OnceRoutine::Run on one shared object.
 */
#include "startup/UMP.h"

#include <cctype>

#include "ads/AdsManager.h"
#include "ads/AdsToast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "sdk/consent/ConsentForm.h"
#include "sdk/consent/ConsentInformation.h"
#include "services/FirebaseManager.h"
#include "ui/MainThreadDispatcher.h"

UMP* UMP::instance = nullptr;
std::atomic<bool> UMP::isChecking{false};
std::atomic<bool> UMP::HasError{false};
std::shared_ptr<OnceRoutine> UMP::OnCanRequestAd;

namespace {

using sdk::ConsentInformation;
using sdk::ConsentStatus;

std::string UmpTag() { return std::string(UMP::TAG); }

// Unknown counts as undecided too, so a first launch waits for the SDK's answer instead of going
// on without one.
bool Undecided() {
    const ConsentStatus s = ConsentInformation::ConsentStatus();
    return s == ConsentStatus::Required || s == ConsentStatus::Unknown;
}

std::string StatusName() { return sdk::ConsentStatusName(ConsentInformation::ConsentStatus()); }

// The SDK may answer on its own thread: the answer's work runs on the main thread.
void OnMain(std::function<void()> body) {
    // On the main thread the body runs inside the call itself; from another thread it waits in the
    // dispatcher's queue.
    if (engine::MainThread::IsCurrent())
        body();
    else
        MainThreadDispatcher::Enqueue(std::move(body));
}

Base::EventParams ErrorParams(const std::string& message) {
    return {{"errordescription", message},
            {"internet", Base::Ads::AdsManager::InternetStatus()},
            {"status", StatusName()}};
}

Base::EventParams CanRequestParams(const std::string& status) {
    return {{"internet", Base::Ads::AdsManager::InternetStatus()}, {"status", status}};
}

}  // namespace

std::string UMP::STATUS() {
    std::string s = StatusName();
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool UMP::CanRequestAds() { return ConsentInformation::CanRequestAds(); }

// Tells of an error that left a usable status, such as a failed update while Obtained is kept from
// an earlier launch.
bool UMP::ErrorAndStatusIsOk() {
    const ConsentStatus s = ConsentInformation::ConsentStatus();
    return HasError && (s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained);
}

bool UMP::PrivacyOptionsRequired() {
    return ConsentInformation::PrivacyOptionsRequirementStatus() ==
           sdk::PrivacyOptionsRequirementStatus::Required;
}

engine::Routine UMP::DOGatherConsent(OnceRoutine::Make onCanRequestAd, bool reset) {
    // The debug settings below are read from the instance. Without one the gather ends and the
    // caller's routine is not run.
    if (!instance) {
        engine::Log::Error(UmpTag() + "AdmobConsentController NULL");
        co_return;
    }
    // Tested before OnCanRequestAd is replaced, so a refused second gather leaves the running
    // one's routine in place.
    if (isChecking) {
        engine::Log::Error(UmpTag() + STATUS() + " CHECKING");
        co_return;
    }
    OnCanRequestAd = OnceRoutine::From(std::move(onCanRequestAd));
    // Raised before Update is called: an answer given within that call lowers the flag, and
    // raising it afterwards would undo that.
    isChecking = true;
    if (reset) {
        ResetConsentInformation();
        Base::FirebaseManager::LogEvent("ump_check_again");
    } else {
        Base::FirebaseManager::LogEvent("ump_check");
    }

    sdk::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    parameters.ConsentDebugSettings.DebugGeography = instance->debugGeography;
    parameters.ConsentDebugSettings.TestDeviceHashedIds = instance->testDeviceIds;
    engine::Log::Info(UmpTag() + STATUS() + " --> UPDATE");
    ConsentInformation::Update(parameters, &UMP::OnUpdateAnswer);
    engine::Log::Info(UmpTag() + STATUS() + " --> WAIT!");

    // A status kept from an earlier launch (NotRequired, Obtained) ends the wait at once.
    while (isChecking && Undecided()) co_await engine::NextFrame{};

    const std::string status = StatusName();
    const bool canRequest = CanRequestAds();
    Base::FirebaseManager::LogEvent("ump_status_" + status);
    Base::FirebaseManager::LogEvent(
        std::string("ump_can_request_") + (canRequest ? "True" : "False"),
        CanRequestParams(status));
    engine::Log::Info(UmpTag() + STATUS());
    // Awaited, so the gather ends only after the routine has. When a kept status ended the wait
    // early, isChecking stays raised until the SDK's answer comes, and a new gather is refused
    // until then.
    if (canRequest && OnCanRequestAd) co_await OnceRoutine::Run(OnCanRequestAd);
}

void UMP::OnUpdateAnswer(std::optional<sdk::FormError> e) {
    // The error is copied into the closure because the body may run after this callback has
    // returned.
    OnMain([e] { OnUpdate(e); });
}

void UMP::OnUpdate(std::optional<sdk::FormError> e) {
    if (e) {
        engine::Log::Error(UmpTag() + STATUS() + " --> " + e->Message);
        Base::FirebaseManager::LogEvent("ump_update_error_" + StatusName(),
                                        ErrorParams(e->Message));
        isChecking = false;
        HasError = true;
        return;
    }
    if (CanRequestAds()) {
        engine::Log::Info(UmpTag() + "Update " + STATUS() +
                          " -- Consent has already been gathered or not required");
        Base::FirebaseManager::LogEvent("ump_update_success_" + StatusName());
        isChecking = false;
        // This is a plain function and cannot await, so the routine is queued.
        if (OnCanRequestAd) MainThreadDispatcher::Enqueue(OnceRoutine::Run(OnCanRequestAd));
        return;
    }
    engine::Log::Info(UmpTag() + STATUS() + " --> LOAD AND SHOW ConsentForm If Required");
    Base::FirebaseManager::LogEvent("ump_loadshow");
    sdk::ConsentForm::LoadAndShowConsentFormIfRequired(
        [](std::optional<sdk::FormError> fe) { OnMain([fe] { OnForm(fe); }); });
}

// Starts no routine itself: lowering isChecking lets the waiting gather go on and ask
// CanRequestAds. After an error with the status still Required and ads not allowed, the gather
// ends without running the routine.
void UMP::OnForm(std::optional<sdk::FormError> e) {
    if (e) {
        engine::Log::Error(UmpTag() + STATUS() + " --> " + e->Message);
        Base::FirebaseManager::LogEvent("ump_loadshow_error", ErrorParams(e->Message));
        HasError = true;
    } else {
        engine::Log::Info(UmpTag() + STATUS() + " --> LOAD AND SHOW SUCCESS");
        Base::FirebaseManager::LogEvent("ump_loadshow_success");
    }
    isChecking = false;
}

void UMP::ShowPrivacyOptionsForm(engine::Button* privacyButton, PrivacyDone onComplete) {
    engine::Log::Info(UmpTag() + "Showing privacy options form...");
    Base::FirebaseManager::LogEvent("ump_option_show");
    // The button may be destroyed while the form is open, so the closure holds a Ref and tests it
    // before use.
    engine::Ref<engine::Button> button = privacyButton;
    const bool hadButton = privacyButton != nullptr;
    sdk::ConsentForm::ShowPrivacyOptionsForm([button, hadButton,
                                              onComplete](std::optional<sdk::FormError> e) {
        OnMain([button, hadButton, onComplete, e] {
            if (e) {
                engine::Log::Error(UmpTag() + "Showing privacy options form - ERROR " + e->Message);
                if (onComplete) onComplete(e->Message);
                Base::FirebaseManager::LogEvent("ump_option_show_error",
                                                Base::EventParams{{"error", e->Message}});
                return;
            }
            if (hadButton && button) button->SetInteractable(PrivacyOptionsRequired());
            engine::Log::Info(UmpTag() + "Showing privacy options form - SUCCESS");
            if (onComplete) onComplete(std::nullopt);
            Base::FirebaseManager::LogEvent("ump_option_show_success");
        });
    });
}

void UMP::ResetConsentInformation() {
    Base::Ads::AdsToast::ShowNotice(
        "Ooop...! \"We\" want asks for your consent to improve the best experience!", 3);
    Base::FirebaseManager::LogEvent("ump_reset");
    ConsentInformation::Reset();
}

void UMP::ResetStatics() {
    instance = nullptr;
    isChecking = false;
    HasError = false;
    OnCanRequestAd.reset();
}

void UMP::AnswerForAds() {
    Base::Ads::AdsManager::CanRequestAds = [] { return CanRequestAds(); };
    Base::Ads::AdsManager::ConsentStatus = [] { return STATUS(); };
    Base::Ads::AdsManager::GatherConsent = [](engine::Routine onCanRequestAd, bool reset) {
        // The manager hands over a routine already made; the gather makes its routine once.
        auto held = std::make_shared<engine::Routine>(std::move(onCanRequestAd));
        // Copies of this maker share one routine through the pointer, and the first call moves it
        // out, so the maker serves one call only.
        return DOGatherConsent([held] { return std::move(*held); }, reset);
    };
}

void UMP::Awake() {
    // One for the run: it outlives the scene that made it; a later one leaves.
    if (!engine::ClaimSingleton(instance, this)) return;
    // Reached only by the component that claimed the instance, so a duplicate does not hook the
    // button.
    if (buttonReset) buttonReset->onClick.AddListener([] { ResetConsentInformation(); });
}

void UMP::OnDestroy() { engine::ReleaseSingleton(instance, this); }

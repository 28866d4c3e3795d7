/*
 * Decides whether consent is needed, merges that into the stored state and answers queries from
 * it. An update settles region and network at the call, but changes the state in the delivered
 * answer, which may run on the worker thread, hence the run's locked accessors. Until an update
 * succeeds, queries show what the device kept from an earlier launch, or Unknown.
 */
#include "sdk/consent/ConsentInformation.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/consent/ConsentRun.h"

namespace sdk {
namespace {

// The error codes of the update's failures.
constexpr int kUpdateInternalError = 1;
constexpr int kNetworkError = 2;

// A debug geography counts only for a listed device, and Disabled falls through to the settings'
// region. With the region Required, a listed device asking for NotEEA gets false, while an
// unlisted one gets true.
bool RegionRequiresConsent(ConsentRun& run, const ConsentRequestParameters& parameters) {
    const std::string hashed = ConsentDeviceHashedId();
    if (!run.hashedIdLogged) {
        run.hashedIdLogged = true;
        engine::Log::Info("SDK: consent: this device's hashed id is \"" + hashed +
                          "\"; list it among the test device ids to choose a debug geography");
    }
    const auto& debug = parameters.ConsentDebugSettings;
    const auto& ids = debug.TestDeviceHashedIds;
    const bool testDevice = std::find(ids.begin(), ids.end(), hashed) != ids.end();
    if (testDevice && debug.DebugGeography == DebugGeography::EEA) return true;
    if (testDevice && debug.DebugGeography == DebugGeography::NotEEA) return false;
    return run.settings.region == ConsentSettings::Region::Required;
}

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                ConsentCallback callback) {
    ConsentRun& run = CurrentConsentRun();
    const bool required = RegionRequiresConsent(run, parameters);
    // Sampled at the call, so a network change during the delay does not alter the answer.
    const bool reachable =
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    LogLine line = AnalyticsLog::Line("consent", "update");
    line["tagForUnderAgeOfConsent"] = parameters.TagForUnderAgeOfConsent;
    line["debugGeography"] = DebugGeographyName(parameters.ConsentDebugSettings.DebugGeography);
    line["testDeviceIds"] = parameters.ConsentDebugSettings.TestDeviceHashedIds.size();
    line["required"] = required;
    AnalyticsLog::Append(line);

    const ConsentSettings::Answer answer = run.settings.update;
    if (answer.never) return;
    ConsentRun* state = &run;
    DeliverConsentAnswer(run, answer.delay, [state, answer, required, reachable, callback] {
        std::optional<FormError> error;
        // The network failure wins over a configured error. Either way the stored state stays as
        // it was, so a kept Obtained still allows ads.
        if (!reachable)
            error = FormError{kNetworkError, "Error making request: the network is unreachable"};
        else if (answer.error)
            error = FormError{kUpdateInternalError, *answer.error};
        if (!error) {
            StoredConsent s = state->Stored();
            if (!required) {
                // This replaces Obtained as well, so a device that later counts as in a consent
                // region goes to Required and is asked again.
                s.status = sdk::ConsentStatus::NotRequired;
                s.privacyOptions = sdk::PrivacyOptionsRequirementStatus::NotRequired;
            } else {
                // Only Obtained survives; Unknown, NotRequired and Required all become Required.
                s.status = s.status == sdk::ConsentStatus::Obtained ? sdk::ConsentStatus::Obtained
                                                                    : sdk::ConsentStatus::Required;
                s.privacyOptions = sdk::PrivacyOptionsRequirementStatus::Required;
            }
            state->Keep(s);
        }
        LogLine done = AnalyticsLog::Line("consent", "updateAnswer");
        done["error"] = error ? error->Message : "";
        done["status"] = ConsentStatusName(state->Stored().status);
        AnalyticsLog::Append(done);
        if (callback) callback(error);
    });
}

sdk::ConsentStatus ConsentInformation::ConsentStatus() {
    return CurrentConsentRun().Stored().status;
}

// Unknown gives false, so a fresh device has to complete an update first.
bool ConsentInformation::CanRequestAds() {
    const sdk::ConsentStatus s = ConsentStatus();
    return s == sdk::ConsentStatus::NotRequired || s == sdk::ConsentStatus::Obtained;
}

sdk::PrivacyOptionsRequirementStatus ConsentInformation::PrivacyOptionsRequirementStatus() {
    return CurrentConsentRun().Stored().privacyOptions;
}

void ConsentInformation::Reset() {
    ConsentRun& run = CurrentConsentRun();
    {
        // The lock covers only the copy in memory, not the file work. Assigning directly avoids
        // Keep, which would write a new file.
        std::lock_guard lock(run.mutex);
        run.stored = StoredConsent{};
    }
    std::string error;
    if (!ConsentStore::Remove(&error)) engine::Log::Error("SDK: consent: " + error);
    AnalyticsLog::Append(AnalyticsLog::Line("consent", "reset"));
}

}  // namespace sdk

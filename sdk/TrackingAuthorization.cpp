/*
 * Plays out the tracking permission prompt from a settings file and holds the resulting status for
 * the run. The getter and the request share one TrackingRun kept by the current SdkRuntime: it
 * starts from the configured status, and a delivered answer overwrites it. A request is logged at
 * once, then a closure queued for the main thread sets the status, logs the answer and calls back.
 */
#include "sdk/TrackingAuthorization.h"

#include "sdk/AnalyticsLog.h"
#include "sdk/SdkRuntime.h"
#include "sdk/StandInSettings.h"

namespace sdk {
namespace {

// The status is initialised from settings, so settings must stay declared above it.
struct TrackingRun {
    TrackingSettings settings = TrackingSettings::Load();
    TrackingAuthorizationStatus status = settings.status;
};

TrackingRun& TrackingState() { return SdkRuntime::Current().State<TrackingRun>(); }

TrackingAuthorizationStatus ReadStatus(const SettingsObject& o, std::string_view key,
                                       TrackingAuthorizationStatus fallback) {
    using T = TrackingAuthorizationStatus;
    return o.Choice<T>(key, fallback,
                       {{"NotDetermined", T::NotDetermined},
                        {"Restricted", T::Restricted},
                        {"Denied", T::Denied},
                        {"Authorized", T::Authorized}});
}

}  // namespace

// These words are also the ones ReadStatus accepts, so a new status needs an entry in both.
const char* TrackingAuthorizationStatusName(TrackingAuthorizationStatus status) {
    switch (status) {
        case TrackingAuthorizationStatus::NotDetermined:
            return "NotDetermined";
        case TrackingAuthorizationStatus::Restricted:
            return "Restricted";
        case TrackingAuthorizationStatus::Denied:
            return "Denied";
        case TrackingAuthorizationStatus::Authorized:
            return "Authorized";
    }
    return "NotDetermined";
}

TrackingSettings TrackingSettings::Load() {
    return LoadStandInSettings<TrackingSettings>(
        "tracking", [](const SettingsObject& root, TrackingSettings& s) {
            root.AllowOnly({"status", "answer", "delay", "never"});
            s.status = ReadStatus(root, "status", s.status);
            s.answer = ReadStatus(root, "answer", s.answer);
            s.delay = root.Seconds("delay", s.delay);
            s.never = root.Bool("never", s.never);
        });
}

TrackingAuthorizationStatus TrackingAuthorization::GetTrackingAuthorizationStatus() {
    return TrackingState().status;
}

void TrackingAuthorization::RequestTrackingAuthorization(
    std::function<void(TrackingAuthorizationStatus)> done) {
    TrackingRun& run = TrackingState();
    LogLine line = AnalyticsLog::Line("tracking", "requestTrackingAuthorization");
    line["status"] = TrackingAuthorizationStatusName(run.status);
    AnalyticsLog::Append(line);
    // Fixed when the request is made: two requests before the first answer both count as asking,
    // and both store the same configured answer.
    const bool asks = run.status == TrackingAuthorizationStatus::NotDetermined;
    // The request is already in the log, but the status stays NotDetermined and done is not
    // called.
    if (asks && run.settings.never) return;
    TrackingRun* state = &run;
    // The status changes inside the closure, so during the delay the getter still returns
    // NotDetermined. A status that was already determined is queued with delay 0 and handed back
    // unchanged.
    SdkRuntime::Current().OnMainThread(asks ? run.settings.delay : 0, [state, asks, done] {
        if (asks) state->status = state->settings.answer;
        LogLine answer = AnalyticsLog::Line("tracking", "answer");
        answer["status"] = TrackingAuthorizationStatusName(state->status);
        AnalyticsLog::Append(answer);
        if (done) done(state->status);
    });
}

}  // namespace sdk

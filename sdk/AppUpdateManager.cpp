/*
 * Plays out an app update from settings: the check, the start of an update and its completion each
 * log the call and schedule their callbacks through SdkRuntime's OnMainThread. The info given by
 * GetAppUpdateInfo is what StartUpdate tests before it runs the flow for the chosen type. A flow
 * that ends in Downloaded sets a flag in the shared AppUpdateRun, and CompleteUpdate uses that
 * flag up to decide between installing and failing.
 */
#include "sdk/AppUpdateManager.h"

#include <vector>

#include "sdk/AnalyticsLog.h"
#include "sdk/SdkRuntime.h"
#include "sdk/StandInSettings.h"

namespace sdk {
namespace {

// The settings are loaded when this state is constructed, and the methods below work from that
// copy without loading again.
struct AppUpdateRun {
    AppUpdateSettings settings = AppUpdateSettings::Load();
    bool downloaded = false;  // a flexible update waits to be installed
};

AppUpdateRun& AppUpdateState() { return SdkRuntime::Current().State<AppUpdateRun>(); }

void LogStatus(const char* call, InstallStatus status) {
    LogLine line = AnalyticsLog::Line("app-update", call);
    line["status"] = InstallStatusName(status);
    AnalyticsLog::Append(line);
}

// The flow comes in by value with its defaults, each of which is passed as the fallback for its
// key, so the caller must assign the result. Downloaded is a choice only for a flexible flow,
// because it is the outcome that leaves an update waiting for CompleteUpdate.
AppUpdateSettings::Flow ReadFlow(const SettingsObject& o, AppUpdateSettings::Flow flow,
                                 bool flexible) {
    o.AllowOnly({"delay", "outcome", "never"});
    flow.delay = o.Seconds("delay", flow.delay);
    using S = InstallStatus;
    flow.outcome =
        flexible
            ? o.Choice<S>("outcome", flow.outcome,
                          {{"Downloaded", S::Downloaded},
                           {"Installed", S::Installed},
                           {"Failed", S::Failed},
                           {"Canceled", S::Canceled}})
            : o.Choice<S>(
                  "outcome", flow.outcome,
                  {{"Installed", S::Installed}, {"Failed", S::Failed}, {"Canceled", S::Canceled}});
    flow.never = o.Bool("never", flow.never);
    return flow;
}

}  // namespace

const char* UpdateAvailabilityName(UpdateAvailability availability) {
    switch (availability) {
        case UpdateAvailability::Unknown:
            return "Unknown";
        case UpdateAvailability::UpdateNotAvailable:
            return "UpdateNotAvailable";
        case UpdateAvailability::UpdateAvailable:
            return "UpdateAvailable";
    }
    // Reached only by a value outside the listed enumerators.
    return "Unknown";
}

const char* InstallStatusName(InstallStatus status) {
    switch (status) {
        case InstallStatus::Pending:
            return "Pending";
        case InstallStatus::Downloading:
            return "Downloading";
        case InstallStatus::Downloaded:
            return "Downloaded";
        case InstallStatus::Installing:
            return "Installing";
        case InstallStatus::Installed:
            return "Installed";
        case InstallStatus::Failed:
            return "Failed";
        case InstallStatus::Canceled:
            return "Canceled";
    }
    return "Failed";
}

AppUpdateSettings AppUpdateSettings::Load() {
    return LoadStandInSettings<AppUpdateSettings>(
        "app-update", [](const SettingsObject& root, AppUpdateSettings& s) {
            root.AllowOnly({"availability", "availableVersionCode", "flexibleAllowed",
                            "immediateAllowed", "check", "flexible", "immediate"});
            using A = UpdateAvailability;
            s.availability = root.Choice<A>("availability", s.availability,
                                            {{"Unknown", A::Unknown},
                                             {"UpdateNotAvailable", A::UpdateNotAvailable},
                                             {"UpdateAvailable", A::UpdateAvailable}});
            s.availableVersionCode = root.Int("availableVersionCode", s.availableVersionCode, 0);
            s.flexibleAllowed = root.Bool("flexibleAllowed", s.flexibleAllowed);
            s.immediateAllowed = root.Bool("immediateAllowed", s.immediateAllowed);
            const SettingsObject check = root.Object("check");
            check.AllowOnly({"delay", "error", "never"});
            s.check.delay = check.Seconds("delay", 0);
            // A missing or null error leaves s.check.error as it was; any other value is read as
            // text and makes the check report an error.
            if (const engine::Json* e = check.Raw("error"); e && !e->is_null())
                s.check.error = check.Text("error", "");
            s.check.never = check.Bool("never", false);
            s.flexible = ReadFlow(root.Object("flexible"), s.flexible, true);
            s.immediate = ReadFlow(root.Object("immediate"), s.immediate, false);
        });
}

void AppUpdateManager::GetAppUpdateInfo(InfoCallback done) {
    AppUpdateRun& run = AppUpdateState();
    AnalyticsLog::Append(AnalyticsLog::Line("app-update", "getAppUpdateInfo"));
    const AppUpdateSettings& s = run.settings;
    // The call is already logged here, but the callback will never run.
    if (s.check.never) return;
    AppUpdateInfo info;
    info.availability = s.availability;
    info.availableVersionCode = s.availableVersionCode;
    // The allowed flags count only while an update is available: with flexibleAllowed true and
    // availability UpdateNotAvailable, info.flexibleAllowed is false.
    const bool available = s.availability == UpdateAvailability::UpdateAvailable;
    info.flexibleAllowed = available && s.flexibleAllowed;
    info.immediateAllowed = available && s.immediateAllowed;
    // The task holds its own copies of the callback, info and error, since it runs after the
    // locals here are gone. An error is delivered as no info plus the message, success as the info
    // plus an empty message.
    SdkRuntime::Current().OnMainThread(s.check.delay, [done, info, error = s.check.error] {
        if (!done) return;
        if (error)
            done(std::nullopt, *error);
        else
            done(info, "");
    });
}

void AppUpdateManager::StartUpdate(const AppUpdateInfo& info, AppUpdateType type,
                                   StatusCallback status) {
    AppUpdateRun& run = AppUpdateState();
    LogLine line = AnalyticsLog::Line("app-update", "startUpdate");
    line["type"] = type == AppUpdateType::Flexible ? "Flexible" : "Immediate";
    AnalyticsLog::Append(line);
    // Logs a status even when the caller gave no callback. It is copied into each task below, so
    // it stays usable after StartUpdate returns.
    auto report = [status](InstallStatus s) {
        LogStatus("status", s);
        if (status) status(s);
    };
    // A refused type gets a single Failed, scheduled like the other statuses, without Pending or
    // Downloading, and leaves the downloaded flag alone.
    if (!info.IsUpdateTypeAllowed(type)) {
        SdkRuntime::Current().OnMainThread(0, [report] { report(InstallStatus::Failed); });
        return;
    }
    const AppUpdateSettings::Flow flow =
        type == AppUpdateType::Flexible ? run.settings.flexible : run.settings.immediate;
    // Both statuses are reported from one task, which keeps Pending ahead of Downloading.
    SdkRuntime::Current().OnMainThread(0, [report] {
        report(InstallStatus::Pending);
        report(InstallStatus::Downloading);
    });
    // Such a flow stops at Downloading and does not change the downloaded flag.
    if (flow.never) return;
    // The task keeps a plain pointer, so the run state must still exist when the delay is over.
    AppUpdateRun* state = &run;
    SdkRuntime::Current().OnMainThread(flow.delay, [report, flow, state] {
        // With outcome Installed the caller sees Pending, Downloading, Installing, Installed; with
        // Downloaded it sees Pending, Downloading, Downloaded.
        if (flow.outcome == InstallStatus::Installed) report(InstallStatus::Installing);
        // Set before the report, so a callback that calls CompleteUpdate straight away finds the
        // update ready. Any other outcome clears a download left from an earlier flow.
        state->downloaded = flow.outcome == InstallStatus::Downloaded;
        report(flow.outcome);
    });
}

void AppUpdateManager::CompleteUpdate(StatusCallback status) {
    AppUpdateRun& run = AppUpdateState();
    AnalyticsLog::Append(AnalyticsLog::Line("app-update", "completeUpdate"));
    // The flag is read and cleared at the call, not in the task, so a second call without a new
    // download gets Failed even if the first one's task has not run yet.
    const bool ready = run.downloaded;
    run.downloaded = false;
    SdkRuntime::Current().OnMainThread(0, [status, ready] {
        const std::vector<InstallStatus> steps =
            ready ? std::vector{InstallStatus::Installing, InstallStatus::Installed}
                  : std::vector{InstallStatus::Failed};
        for (InstallStatus s : steps) {
            LogStatus("status", s);
            if (status) status(s);
        }
    });
}

}  // namespace sdk

/*
 * Builds a FirebaseSettings from the "firebase" settings. Load passes Read to the shared loader,
 * and Read works through the sections in turn: the dependency check, the collection switch, then
 * setting defaults, fetching and activating for Remote Config. For each section it names the
 * accepted keys before reading them, and gives each value a fallback. ReadErrors serves the two
 * sections that can carry a list of errors.
 */
#include "sdk/FirebaseSettings.h"

#include "sdk/StandInSettings.h"

namespace sdk {
namespace {

// Keeps the list's order. A missing list gives an empty result, while a list or entry of the wrong
// shape throws SettingsError and nothing is returned.
std::vector<FirebaseError> ReadErrors(const SettingsObject& o) {
    std::vector<FirebaseError> errors;
    const engine::Json* list = o.Raw("errors");
    if (!list) return errors;
    if (!list->is_array())
        throw SettingsError(o.Where("errors") + ": expected a list of {\"code\", \"message\"}");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::Json& e = (*list)[i];
        // Counts from 0, so a bad second entry is reported at errors[1].
        const std::string where = "errors[" + std::to_string(i) + "]";
        if (!e.is_object())
            throw SettingsError(o.Where(where) + ": expected {\"code\", \"message\"}");
        // Wrapped with its own path, so that the entry is read by the same checked readers as the
        // sections are.
        SettingsObject item(e, o.PathOf(where));
        item.AllowOnly({"code", "message"});
        // Both keys may be left out: an empty object gives code 0 and an empty message.
        errors.push_back({item.Int("code", 0, -1000000), item.Text("message", "")});
    }
    return errors;
}

void Read(const SettingsObject& root, FirebaseSettings& s) {
    root.AllowOnly({"dependencyCheck", "enableCollectionThrows", "remoteConfig"});
    const SettingsObject check = root.Object("dependencyCheck");
    check.AllowOnly({"status", "latency"});
    // "noTask" is not a status but the absence of an answer: it clears handsTask, on which
    // CheckAndFixDependenciesAsync ends the task without completing it. The status field is left
    // alone.
    if (check.Has("status") && check.Text("status", "") == "noTask") {
        s.dependencyCheck.handsTask = false;
    } else {
        using D = DependencyStatus;
        // With no "status" key the check reports Available.
        s.dependencyCheck.status =
            check.Choice<D>("status", D::Available,
                            {{"Available", D::Available},
                             {"UnavailableDisabled", D::UnavailableDisabled},
                             {"UnavailableInvalid", D::UnavailableInvalid},
                             {"UnavailableMissing", D::UnavailableMissing},
                             {"UnavailablePermission", D::UnavailablePermission},
                             {"UnavailableUpdaterequired", D::UnavailableUpdaterequired},
                             {"UnavailableUpdating", D::UnavailableUpdating},
                             {"UnavailableOther", D::UnavailableOther},
                             {"noTask", D::Available}});
    }
    // Read outside the branches because the latency applies to "noTask" too.
    s.dependencyCheck.latency = check.Seconds("latency", 0);
    s.enableCollectionThrows = root.Bool("enableCollectionThrows", false);

    const SettingsObject remote = root.Object("remoteConfig");
    remote.AllowOnly({"setDefaults", "fetch", "activate"});
    const SettingsObject defaults = remote.Object("setDefaults");
    defaults.AllowOnly({"outcome", "latency", "errors"});
    using SD = FirebaseSettings::SetDefaultsOutcome;
    // The outcome falls back to completing normally, so a failure has to be asked for.
    s.setDefaults.outcome = defaults.Choice<SD>("outcome", SD::Completes,
                                                {{"completes", SD::Completes},
                                                 {"faults", SD::Faults},
                                                 {"cancelled", SD::Cancelled},
                                                 {"neverEnds", SD::NeverEnds},
                                                 {"throws", SD::Throws}});
    s.setDefaults.latency = defaults.Seconds("latency", 0);
    // Read whatever the outcome is, so a malformed list throws even when the outcome is
    // "completes".
    s.setDefaults.errors = ReadErrors(defaults);

    const SettingsObject fetch = remote.Object("fetch");
    fetch.AllowOnly({"outcome", "latency", "throttledSeconds", "errors"});
    using F = FirebaseSettings::FetchOutcome;
    // Falls back to success, as the defaults step falls back to completing.
    s.fetch.outcome = fetch.Choice<F>("outcome", F::Success,
                                      {{"success", F::Success},
                                       {"throttled", F::Throttled},
                                       {"error", F::Error},
                                       {"otherFailure", F::OtherFailure},
                                       {"pending", F::Pending},
                                       {"neverEnds", F::NeverEnds},
                                       {"throws", F::Throws}});
    s.fetch.latency = fetch.Seconds("latency", 0);
    // An hour when the key is left out; read for every outcome, not just "throttled".
    s.fetch.throttledSeconds = fetch.Seconds("throttledSeconds", 3600);
    s.fetch.errors = ReadErrors(fetch);

    // Activation takes a latency and has no outcome to choose.
    const SettingsObject activate = remote.Object("activate");
    activate.AllowOnly({"latency"});
    s.activate.latency = activate.Seconds("latency", 0);
}

}  // namespace

// Gives the same words that Read accepts for "status", so a new status needs adding in both
// places. The switch has no default case, which lets compilers that check for it warn about a
// missing one.
const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it is
    // named like UnavailableOther.
    return "UnavailableOther";
}

// Reads anew on each call; sharing one copy over a run is left to FirebaseRunSettings.
FirebaseSettings FirebaseSettings::Load() {
    return LoadStandInSettings<FirebaseSettings>("firebase", Read);
}

}  // namespace sdk

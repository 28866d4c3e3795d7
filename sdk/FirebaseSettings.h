#pragma once
// How the Firebase stand-in answers (settings/firebase.json): the dependency check, enabling
// analytics collection and the Remote Config calls. As shipped every step succeeds at once.
//
//   {"dependencyCheck": {"status": "Available", "latency": 0},
//    "enableCollectionThrows": false,
//    "remoteConfig": {"setDefaults": {"outcome": "completes", "latency": 0, "errors": []},
//                     "fetch": {"outcome": "success", "latency": 0, "throttledSeconds": 3600,
//                               "errors": []},
//                     "activate": {"latency": 0}}}
#include <vector>

#include "sdk/Task.h"

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

struct FirebaseSettings {
    struct DependencyCheck {
        bool handsTask = true;  // false: "noTask", the check ends without a task
        DependencyStatus status = DependencyStatus::Available;
        double latency = 0;  // (s) of real time
    } dependencyCheck;
    bool enableCollectionThrows = false;

    enum class SetDefaultsOutcome { Completes, Faults, Cancelled, NeverEnds, Throws };
    struct SetDefaults {
        SetDefaultsOutcome outcome = SetDefaultsOutcome::Completes;
        double latency = 0;                 // (s)
        std::vector<FirebaseError> errors;  // a faulted task's inner errors
    } setDefaults;

    enum class FetchOutcome { Success, Throttled, Error, OtherFailure, Pending, NeverEnds, Throws };
    struct Fetch {
        FetchOutcome outcome = FetchOutcome::Success;
        double latency = 0;              // (s) from the call to the answer (a cached answer: none)
        double throttledSeconds = 3600;  // (s) a throttled fetch's end time from now
        std::vector<FirebaseError> errors;
    } fetch;
    struct Activate {
        double latency = 0;  // (s)
    } activate;

    static FirebaseSettings Load();
};

}  // namespace sdk

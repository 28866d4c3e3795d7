#pragma once
// Stand-in for the Firebase app: the dependency check, answered on the worker thread after the
// settings' latency with their status, or with no task at all.
#include "sdk/FirebaseSettings.h"
#include "sdk/Task.h"

namespace sdk {

// The Firebase stand-ins' settings for this run (read on first use).
const FirebaseSettings& FirebaseRunSettings();

class FirebaseApp {
public:
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
};

}  // namespace sdk

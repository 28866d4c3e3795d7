/*
 * Loads the Firebase settings into the run's state and answers the dependency check from them on
 * the worker.
 */
#include "sdk/FirebaseApp.h"

#include "sdk/AnalyticsLog.h"
#include "sdk/SdkRuntime.h"

namespace sdk {
namespace {

struct FirebaseRun {
    FirebaseSettings settings = FirebaseSettings::Load();
};

}  // namespace

const FirebaseSettings& FirebaseRunSettings() {
    return SdkRuntime::Current().State<FirebaseRun>().settings;
}

Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    AnalyticsLog::Append(AnalyticsLog::Line("firebase", "checkAndFixDependencies"));
    const auto& check = FirebaseRunSettings().dependencyCheck;
    auto task = Task<DependencyStatus>::Make();
    // The lambda holds its own copies of the task and the check settings, because the caller gets
    // the task back without waiting for the answer.
    SdkRuntime::Current().OnWorker(check.latency, [task, check]() mutable {
        if (check.handsTask)
            task.Complete(check.status);
        else
            task.EndWithoutTask();
    });
    return task;
}

}  // namespace sdk

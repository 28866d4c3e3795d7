#pragma once
// The one component through which the game talks to analytics, Remote Config and Crashlytics.
// It starts the services (dependency check, analytics collection, remote defaults), keeps their
// states, and shapes every event before it reaches the SDK. Every call is safe at any time:
// before the service is ready a call is dropped with a warning, never queued, and no failure
// reaches the caller. The component is a singleton that survives scene loads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/RemoteConfig.h"
#include "sdk/Task.h"
#include "services/EventValue.h"
#include "services/FirebaseStatus.h"
#include "services/ItemData.h"

namespace Base {

enum class IAPStatus : int { Show = 0, Click = 1, Success = 2, Failed = 3 };
std::string_view ToString(IAPStatus status);

// Remote defaults by key, each boxed with its own type, in the order registered.
using RemoteDefaults = std::vector<std::pair<std::string, sdk::DefaultValue>>;

class FirebaseManager : public engine::Behaviour {
public:
    static constexpr std::string_view TAG = "Firebase ";

    static FirebaseManager* instance;
    static FirebaseStatus AnalyticStatus;  // Initialized once collection is on
    static FirebaseStatus RemoteStatus;    // Completed once the defaults are accepted, then a fetch
    static FirebaseStatus MessageStatus;   // no operation changes it
    static RemoteDefaults DefaultRemoteConfig;
    static std::string FirebaseToken;

    // The dependency check's state: Faulted without a service component (writing then does
    // nothing). The check's answer, on the SDK's worker thread, writes only this value.
    static FirebaseStatus Status();
    static void SetStatus(FirebaseStatus status);

    // Start-up: the dependency check, analytics collection, then the remote defaults, each
    // waited for at most timeOut seconds of unscaled frame time.
    static engine::Routine DoCheckStatus(RemoteDefaults remoteDefaultConfig, float timeOut);

    static void LogEvent(const std::string& eventName,
                         const std::optional<EventParams>& dictionary = std::nullopt);
    // Sets one user property while analytics is initialised; a missing property sends nothing.
    static void SetUser(const std::string& title, const std::optional<std::string>& property);
    // Publishes the device id and the AppsFlyer id (with a profile record only).
    static void SetUserId();

    // The typed log operations; all but LogItem and LogIAP call the SDK directly (names as
    // given, sent in debug mode too).
    static void LogItem(const std::string& eventName, const ItemData& itemData);
    static void LogIAP(const std::string& productId, IAPStatus status);
    static void LogEarnVirtualCurrency(std::int64_t value, const std::string& name);
    static void LogSpendVirtualCurrency(std::int64_t value, const std::string& name);
    static void LogTutorial(int step, bool complete, int totalStep);
    static void LogLevelUp(std::int64_t level, const std::string& levelName,
                           const std::string& characterId, const std::string& gameMode);
    static void LogLevelStart(std::int64_t index, const std::string& levelName);
    static void LogLevelEnd(std::int64_t index, const std::string& levelName);
    static void LogException(const std::exception& ex);
    static void LogATTrackingStatus();

    // Reachable through the carrier's network or a local one.
    static bool IsConnected();
    // One entry: the statuses and the configuration record's fields as JSON.
    static void LogStatus();
    // A finished task as a status, logged: Canceled, Faulted (with its inner errors), Initialing
    // while it runs, else Completed.
    template <typename T>
    static FirebaseStatus LogTaskCompletion(const sdk::Task<T>& task,
                                            const std::string& operation) {
        if (!task) return LogTaskOutcome(sdk::TaskStatus::Faulted, {}, "task NULL", operation);
        return LogTaskOutcome(task.Status(), task.InnerErrors(), task.FailureMessage(), operation);
    }

    // Remote Config. The fetch routine reports its outcome to `status` once.
    using StatusCallback = std::function<void(FirebaseStatus)>;
    static engine::Routine DoFetchRemoteData(StatusCallback status, int cacheExpirationHours,
                                             float timeOut);
    static void FetchAsync(StatusCallback status, int cacheExpirationHours);
    static std::string RemoteGetValueString(const std::string& title,
                                            const std::string& defaultValue);
    static int RemoteGetValueInt(const std::string& title, int defaultValue);
    static bool RemoteGetValueBoolean(const std::string& title, bool defaultValue);
    static float RemoteGetValueFloat(const std::string& title, float defaultValue);
    static std::optional<std::vector<std::uint8_t>> RemoteGetValueArray(const std::string& title);

    // From now on every user property the profile publishes is set here. Once per process.
    static void ListenToProfile();
    // Back to the statics of a new process (tests and tools).
    static void ResetStatics();

    void Awake() override;
    void OnDestroy() override;

private:
    static FirebaseStatus LogTaskOutcome(sdk::TaskStatus status,
                                         const std::vector<sdk::FirebaseError>& errors,
                                         const std::string& failure, const std::string& operation);
    // Whether analytics may be called now; otherwise the warnings of LogEvent's first step.
    static bool AnalyticsReady(const std::string& eventName);
    static void HandleFetch(const sdk::Task<>& task, const std::shared_ptr<StatusCallback>& status);

    std::shared_ptr<std::atomic<FirebaseStatus>> status_ =
        std::make_shared<std::atomic<FirebaseStatus>>(FirebaseStatus::UnAvailable);
};

}  // namespace Base

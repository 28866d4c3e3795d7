#pragma once
// Stand-in for Firebase Remote Config: defaults, a fetch from the service's values (or from the
// device's cache of the last successful fetch, within the cache expiration), the last fetch's
// information, activation, the known keys (defaults and activated values) and the values.
// Each asynchronous call ends on the worker thread as settings/firebase.json says.
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/ConfigValue.h"
#include "sdk/RemoteConfigServer.h"
#include "sdk/Task.h"

namespace sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Throttled, Error };
const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    double throttledEndTime = 0;  // (s) since the epoch
    double fetchTime = 0;         // (s) since the epoch, of the last successful fetch
};

// A default as the caller boxes it; the SDK keeps its text.
using DefaultValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
std::string DefaultValueText(const DefaultValue& value);

class RemoteConfig {
public:
    // This run's instance.
    static RemoteConfig& DefaultInstance();

    // Throws SdkError when the settings say the call throws.
    Task<> SetDefaultsAsync(const std::vector<std::pair<std::string, DefaultValue>>& defaults);
    // cacheExpiration (s): a successful fetch younger than this is served from the cache.
    // Throws FirebaseException when the settings say the call throws.
    Task<> FetchAsync(double cacheExpiration);
    // Makes the fetched values the active ones; true when there were fetched values to activate.
    Task<bool> ActivateAsync();

    ConfigInfo Info() const;
    std::vector<std::string> Keys() const;
    ConfigValue GetValue(const std::string& key) const;

private:
    void Fetched(const RemoteValues& values, double fetchTime);

    mutable std::mutex mutex_;  // fetches and activations end on the worker thread
    RemoteValues defaults_, fetched_, active_;
    bool unactivated_ = false;
    ConfigInfo info_;
};

}  // namespace sdk

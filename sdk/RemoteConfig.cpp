/*
 * Keeps three key-to-text lists and moves values through them: a fetch fills fetched_, activation
 * copies that into active_, and lookups prefer active_ to defaults_. The asynchronous calls write
 * their log line on the calling thread, then queue a job with SdkRuntime::OnWorker that does the
 * work and ends the returned task. mutex_ guards the lists and info_ between those jobs and the
 * readers. Fetched values stay invisible to Keys and GetValue until an activation runs after the
 * fetch has ended.
 */
#include "sdk/RemoteConfig.h"

#include <charconv>
#include <cmath>

#include "sdk/AnalyticsLog.h"
#include "sdk/FirebaseApp.h"
#include "sdk/SdkErrors.h"
#include "sdk/SdkRuntime.h"

namespace sdk {
namespace {

// Gives the shortest text that reads back as the same F. A float 0.1f gives 0.1; widened to double
// first, it would give 0.10000000149011612.
template <typename F>
std::string ShortestText(F value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Linear search; the first entry wins when a key occurs twice. The pointer leads into values, so
// for the member lists it may be used only while mutex_ is held.
const std::string* Find(const RemoteValues& values, const std::string& key) {
    for (const auto& [k, v] : values)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Failure";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Unknown:
            return "Unknown";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "Unknown";
}

std::string DefaultValueText(const DefaultValue& value) {
    struct {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return ShortestText(f); }
        std::string operator()(double d) const { return ShortestText(d); }
        std::string operator()(const std::string& s) const { return s; }
    } text;
    return std::visit(text, value);
}

RemoteConfig& RemoteConfig::DefaultInstance() {
    return SdkRuntime::Current().State<RemoteConfig>();
}

Task<> RemoteConfig::SetDefaultsAsync(
    const std::vector<std::pair<std::string, DefaultValue>>& defaults) {
    LogLine line = AnalyticsLog::Line("remote-config", "setDefaults");
    line["keys"] = defaults.size();
    AnalyticsLog::Append(line);
    const auto& s = FirebaseRunSettings().setDefaults;
    using O = FirebaseSettings::SetDefaultsOutcome;
    // Thrown on the caller's thread after the log line is written, so a refused call still shows
    // in the log.
    if (s.outcome == O::Throws) throw SdkError("defaults refused (set so in firebase.json)");
    RemoteValues values;
    for (const auto& [key, value] : defaults) values.emplace_back(key, DefaultValueText(value));
    auto task = Task<>::Make();
    if (s.outcome == O::NeverEnds) return task;
    SdkRuntime::Current().OnWorker(s.latency,
                                   [this, task, s, values = std::move(values)]() mutable {
                                       if (s.outcome == O::Faults) {
                                           task.Fault("Setting the defaults failed.", s.errors);
                                       } else if (s.outcome == O::Cancelled) {
                                           task.Cancel();
                                       } else {
                                           {
                                               std::lock_guard lock(mutex_);
                                               // Replaces the whole list, so a key set by an
                                               // earlier call and absent from this one is gone. A
                                               // faulted or cancelled call leaves the old defaults.
                                               defaults_ = std::move(values);
                                           }
                                           // Completed after the lock is released, so a
                                           // continuation run from here can call GetValue without
                                           // blocking on mutex_.
                                           task.Complete(true);
                                       }
                                   });
    return task;
}

// A cache hit passes the time of the original fetch, not the present. lastFetchFailureReason is
// not reset, so it describes the last fetch only while the status is Failure.
void RemoteConfig::Fetched(const RemoteValues& values, double fetchTime) {
    std::lock_guard lock(mutex_);
    fetched_ = values;
    unactivated_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = fetchTime;
}

Task<> RemoteConfig::FetchAsync(double cacheExpiration) {
    const auto cached = ReadFetchCache();
    const double now = SystemSeconds();
    // With a cached time of 1000 and an expiration of 3600, a call at 4000 has age 3000 and uses
    // the cache; at 4600 the age equals the limit and the network path is taken.
    const bool fromCache = cached && now - cached->fetchTime < cacheExpiration;
    LogLine line = AnalyticsLog::Line("remote-config", "fetch");
    const double hours = cacheExpiration / 3600.0;
    // 43200 s is logged as the integer 12, 5400 s as 1.5. The 1e15 bound keeps huge or infinite
    // values away from the integer cast.
    if (hours == std::floor(hours) && std::abs(hours) < 1e15)
        line["cacheExpirationHours"] = static_cast<std::int64_t>(hours);
    else
        line["cacheExpirationHours"] = hours;
    line["served"] = fromCache ? "cache" : "network";
    AnalyticsLog::Append(line);

    auto task = Task<>::Make();
    SdkRuntime& runtime = SdkRuntime::Current();
    // A fresh cache comes before the configured outcome: a fetch set to throw, fail or never end
    // still succeeds while the cached one is young enough.
    if (fromCache) {
        runtime.OnWorker(0, [this, task, fetch = *cached]() mutable {
            Fetched(fetch.values, fetch.fetchTime);
            task.Complete(true);
        });
        return task;
    }
    const auto& s = FirebaseRunSettings().fetch;
    using O = FirebaseSettings::FetchOutcome;
    if (s.outcome == O::Throws)
        throw FirebaseException(-2, "the fetch was refused (set so in firebase.json)");
    if (s.outcome == O::NeverEnds) return task;
    RemoteValues server = s.outcome == O::Success ? LoadServerValues() : RemoteValues{};
    runtime.OnWorker(s.latency, [this, task, s, server = std::move(server)]() mutable {
        const double at = SystemSeconds();
        auto fail = [&](FetchFailureReason reason, const char* message) {
            {
                std::lock_guard lock(mutex_);
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = reason;
                // With at = 1000 and 3600 throttled seconds the end time becomes 4600. Other
                // failures leave an earlier end time in place.
                if (reason == FetchFailureReason::Throttled)
                    info_.throttledEndTime = at + s.throttledSeconds;
            }
            task.Fault(message, s.errors);
        };
        switch (s.outcome) {
            case O::Success:
                Fetched(server, at);
                WriteFetchCache({at, server});
                task.Complete(true);
                break;
            case O::Throttled:
                fail(FetchFailureReason::Throttled, "Fetch throttled.");
                break;
            case O::Error:
                fail(FetchFailureReason::Error, "Fetch failed.");
                break;
            case O::OtherFailure:
                fail(FetchFailureReason::Unknown, "Fetch failed for an unknown reason.");
                break;
            // The task completes although no values were stored, so a caller must read Info() to
            // tell this from a success.
            case O::Pending: {
                std::lock_guard lock(mutex_);
                info_.lastFetchStatus = LastFetchStatus::Pending;
            }
                task.Complete(true);
                break;
            case O::NeverEnds:
            case O::Throws:
                break;
        }
    });
    return task;
}

// Acts on what has arrived when the job runs, not when it is called. With a fetch latency of 2 s
// and an activation latency of 0, activating right after the fetch call finds nothing new and
// gives false. A second activation after one fetch also gives false.
Task<bool> RemoteConfig::ActivateAsync() {
    AnalyticsLog::Append(AnalyticsLog::Line("remote-config", "activate"));
    auto task = Task<bool>::Make();
    SdkRuntime::Current().OnWorker(FirebaseRunSettings().activate.latency, [this, task]() mutable {
        bool activated = false;
        {
            std::lock_guard lock(mutex_);
            if (unactivated_) {
                active_ = fetched_;
                unactivated_ = false;
                activated = true;
            }
        }
        task.Complete(activated);
    });
    return task;
}

ConfigInfo RemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

std::vector<std::string> RemoteConfig::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [k, v] : defaults_) keys.push_back(k);
    // Defaults a, b and active values b, c give a, b, c: the check against defaults_ keeps b from
    // being listed twice.
    for (const auto& [k, v] : active_)
        if (!Find(defaults_, k)) keys.push_back(k);
    return keys;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    ConfigValue value;
    {
        std::lock_guard lock(mutex_);
        // The value is built under the lock because a worker job may replace the lists the
        // pointers lead into. A key in neither list keeps the default-constructed ConfigValue and
        // is logged as static.
        if (const std::string* v = Find(active_, key))
            value = ConfigValue(*v, ValueSource::RemoteValue);
        else if (const std::string* d = Find(defaults_, key))
            value = ConfigValue(*d, ValueSource::DefaultValue);
    }
    LogLine line = AnalyticsLog::Line("remote-config", "getValue");
    line["key"] = key;
    line["source"] = value.Source() == ValueSource::RemoteValue    ? "remote"
                     : value.Source() == ValueSource::DefaultValue ? "default"
                                                                   : "static";
    AnalyticsLog::Append(line);
    return value;
}

}  // namespace sdk

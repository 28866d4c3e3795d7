// The analytics service's Remote Config side: the fetch routine, one fetch, and the readers of
// the activated values.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/SdkErrors.h"
#include "services/DebugMode.h"
#include "services/FirebaseManager.h"
#include "ui/MainThreadDispatcher.h"

namespace Base {
namespace {

using engine::Log;

// TAG ends with a blank, so the text can follow directly: "NULL" becomes "Firebase NULL".
std::string RemoteTag(std::string_view text) {
    return std::string(FirebaseManager::TAG) + std::string(text);
}

// The status name becomes part of the event name, so Checking is sent as
// "DoFetchRemoteData_Checking". Renaming a status therefore renames an event.
void FetchEvent(FirebaseStatus status) {
    FirebaseManager::LogEvent("DoFetchRemoteData_" + std::string(ToString(status)));
}

// Gives the time in the device's time zone, with fractions of a second cut off. The format yields
// 19 characters for a four-digit year, which fits the buffer with its terminator.
std::string LocalTime(double secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Lets the readers tell a missing key from one that is present with an empty value. It scans the
// key list on each call, so its cost grows with the number of keys.
bool HasKey(const sdk::RemoteConfig& rc, const std::string& title) {
    for (const auto& k : rc.Keys())
        if (k == title) return true;
    return false;
}

// A float as the "en-US" float style reads it: blanks around it, a leading sign, a decimal
// point and an exponent; no thousands separators. Nothing when the text is not such a number.
std::optional<float> ParseFloatEnUs(std::string_view text) {
    // A fixed set of blanks, so the result does not depend on the C locale as isspace would.
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // Only the shape check works on the text without its sign; the conversion below uses the full
    // text.
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // an empty text fail.
    std::size_t i = 0, digits = 0;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    // An exponent mark needs at least one digit after its optional sign: "1e5" passes, "1e" and
    // "1e+" do not.
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        const std::size_t start = j;
        while (j < body.size() && std::isdigit(static_cast<unsigned char>(body[j]))) ++j;
        if (j == start) return std::nullopt;
        i = j;
    }
    // Anything left over rejects the whole text. For "1,000" the scan stops at the comma with i =
    // 1 and size 5, so no number is returned instead of 1.
    if (i != body.size()) return std::nullopt;
    std::string number(text);
    // from_chars accepts a leading minus but not a plus, so "+2.5" is converted as "2.5".
    if (number.front() == '+') number.erase(0, 1);
    float value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves the value unchanged when it is out of range, so strtof supplies the limit:
    // "1e50" becomes infinity, which RemoteGetValueFloat then turns down, and "1e-60" becomes a
    // value at or near zero.
    if (ec == std::errc::result_out_of_range) return std::strtof(number.c_str(), nullptr);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

// Delivers an outcome the routine itself decided. An empty callback is skipped, since calling one
// would throw, and a standard exception from the callback is logged here so that the routine can
// still send its closing event.
void Report(const FirebaseManager::StatusCallback& status, FirebaseStatus s) {
    if (!status) return;
    try {
        status(s);
    } catch (const std::exception& e) {
        Log::Exception(e, RemoteTag("DoFetchRemoteData"));
    }
}

// Six significant digits, for log lines only: 0.1f prints as "0.1" even though its value as a
// double is slightly larger.
std::string FloatText(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

// Runs one fetch through to a reported outcome. RemoteStatus is the signal between the two sides:
// this routine sets it to Fetching and polls it once a frame, and the callback given to FetchAsync
// changes it when a result arrives. Whichever side first moves it away from Fetching makes the
// report, so the caller hears one outcome.
engine::Routine FirebaseManager::DoFetchRemoteData(StatusCallback status, int cacheExpirationHours,
                                                   float timeOut) {
    Log::Info(RemoteTag("DoFetchRemoteData"));
    // RemoteStatus is left as it is here. A finished fetch stores its own outcome there, so a
    // further call also ends in this branch until the status is Completed again.
    if (!instance || RemoteStatus != FirebaseStatus::Completed) {
        Log::Error(RemoteTag("NULL"));
        Report(status, FirebaseStatus::Faulted);
        co_return;
    }
    FetchEvent(FirebaseStatus::Checking);
    float elapsed = 0;
    FirebaseStatus taken = FirebaseStatus::TimeOut;
    if (!IsConnected()) {
        Log::Error(RemoteTag("DoFetchRemoteData NoInternet"));
        taken = FirebaseStatus::NoInternet;
    } else {
        elapsed = 0;
        // Must precede FetchAsync: when the SDK throws at once, the callback runs before that call
        // returns, and it ignores results unless the status is Fetching.
        RemoteStatus = FirebaseStatus::Fetching;
        FetchEvent(FirebaseStatus::Fetching);
        // A result after the time-out no longer changes the status or reaches the caller.
        FetchAsync(
            [status](FirebaseStatus s) {
                // The status is stored before the caller is told, so code run by the callback,
                // such as the LogStatus call in Bind, already sees the outcome. The event below is
                // sent even for a late result and then names the status that stands.
                if (RemoteStatus == FirebaseStatus::Fetching) {
                    RemoteStatus = s;
                    if (status) status(s);
                }
                FetchEvent(RemoteStatus);
            },
            cacheExpirationHours);
        // Unscaled time keeps the limit working while the game's time scale is zero. With a limit
        // of 2.5 s and 60 frames a second this is about 150 passes.
        while (elapsed < timeOut && RemoteStatus == FirebaseStatus::Fetching) {
            elapsed += engine::Time::unscaledDeltaTime();
            co_await engine::NextFrame{};
        }
        // The callback has already reported and sent its event, so the shared ending below must
        // not run.
        if (RemoteStatus != FirebaseStatus::Fetching) co_return;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", elapsed);
        Log::Error(RemoteTag("DoFetchRemoteData TimeOut ") + seconds);
        taken = FirebaseStatus::TimeOut;
    }
    // Set before the report, so that a result arriving later finds a status other than Fetching
    // and is dropped.
    RemoteStatus = taken;
    Report(status, taken);
    FetchEvent(taken);
}

// Starts one SDK fetch and returns without waiting. The callback is wrapped in a shared object, so
// the error paths here, the continuation and HandleFetch all use the same flag and cannot deliver
// two outcomes between them.
void FirebaseManager::FetchAsync(StatusCallback status, int cacheExpirationHours) {
    // Called at most once per fetch, whatever happens on the way.
    auto once =
        std::make_shared<StatusCallback>([status, called = false](FirebaseStatus s) mutable {
            if (called || !status) return;
            // Raised before the call: if the callback throws, the handlers in HandleFetch report
            // again, and that second report must find the flag set.
            called = true;
            status(s);
        });
    // The SDK call takes seconds, so 12 hours become 43200. In debug mode the age limit is zero,
    // so cached values do not hold back a new fetch.
    const int hours = DebugMode::IsOn() ? 0 : cacheExpirationHours;
    try {
        sdk::RemoteConfig::DefaultInstance()
            .FetchAsync(hours * 3600.0)
            .ContinueWith([once](sdk::Task<> task) {
                // The continuation may run on an SDK thread, while HandleFetch reads RemoteStatus,
                // a plain static without a lock, so the work goes through the dispatcher. The
                // lambda copies the task and the callback to keep both alive until then.
                MainThreadDispatcher::Enqueue([task, once] { HandleFetch(task, once); });
            });
    } catch (const sdk::FirebaseException& e) {
        // A fetch that could not start is reported before this function returns, so the waiting
        // routine leaves its loop without spending a frame.
        Log::Error(RemoteTag("DoFetchRemoteData FirebaseException: ") + e.what());
        (*once)(FirebaseStatus::UnkownError);
    } catch (const std::exception& e) {
        Log::Error(RemoteTag("DoFetchRemoteData Exception: ") + e.what());
        (*once)(FirebaseStatus::UnkownError);
    }
}

// Translates the SDK's result into one FirebaseStatus. A completed task does not yet mean new
// values: the last fetch status in the config info decides, and only its Success case goes on to
// activation.
void FirebaseManager::HandleFetch(const sdk::Task<>& task,
                                  const std::shared_ptr<StatusCallback>& status) {
    auto& call = *status;
    try {
        if (!task.IsCompleted()) {
            for (const auto& e : task.InnerErrors())
                Log::Error("Error." + std::to_string(e.code) + ": " + e.message);
            Log::Error(RemoteTag("DoFetchRemoteData Fetch ") + sdk::TaskStatusName(task.Status()) +
                       " " + task.FailureMessage());
            call(FirebaseStatus::Faulted);
            return;
        }
        Log::Info(RemoteTag("DoFetchRemoteData Fetch completed successfully!"));
        sdk::RemoteConfig& rc = sdk::RemoteConfig::DefaultInstance();
        // Kept as a copy and passed on to the activation step, so the fetch time logged there
        // belongs to this fetch.
        const sdk::ConfigInfo info = rc.Info();
        switch (info.lastFetchStatus) {
            case sdk::LastFetchStatus::Success:
                // A fetch that ended after the routine gave up is not activated.
                if (RemoteStatus != FirebaseStatus::Fetching) return;
                // Success is sent only from the activation's continuation, because the caller
                // reads the values as soon as it hears it; reported earlier, Bind could still read
                // the old ones. This goes through the dispatcher again, as the continuation has no
                // fixed thread.
                rc.ActivateAsync().ContinueWith([status, info](sdk::Task<bool>) {
                    MainThreadDispatcher::Enqueue([status, info] {
                        sdk::RemoteConfig& config = sdk::RemoteConfig::DefaultInstance();
                        Log::Info(RemoteTag("DoFetchRemoteData Remote data loaded and ready (last "
                                            "fetch time ") +
                                  LocalTime(info.fetchTime) + ").");
                        // Gathered into one string so that all keys and values form a single log
                        // entry.
                        std::string keys = RemoteTag("DoFetchRemoteData");
                        for (const auto& key : config.Keys())
                            keys += "\n" + key + ": " + config.GetValue(key).StringValue();
                        Log::Info(keys);
                        (*status)(FirebaseStatus::Success);
                    });
                });
                break;
            case sdk::LastFetchStatus::Failure:
                switch (info.lastFetchFailureReason) {
                    case sdk::FetchFailureReason::Throttled:
                        Log::Error(
                            RemoteTag(
                                "DoFetchRemoteData LastFetchStatus.Failure: Throttled -> until ") +
                            LocalTime(info.throttledEndTime));
                        // Throttling shares the TimeOut status with the routine's own limit, so
                        // the event name is the same for both; the log line tells them apart.
                        call(FirebaseStatus::TimeOut);
                        break;
                    case sdk::FetchFailureReason::Error:
                        Log::Error(RemoteTag(
                            "DoFetchRemoteData LastFetchStatus.Failure:  Error -> Unknown reason"));
                        call(FirebaseStatus::UnkownError);
                        break;
                    default:
                        Log::Error(RemoteTag("DoFetchRemoteData LastFetchStatus.Failure: ") +
                                   sdk::FetchFailureReasonName(info.lastFetchFailureReason));
                        // Reasons without a case of their own end as UnAvailable, with the SDK's
                        // name for the reason in the log.
                        call(FirebaseStatus::UnAvailable);
                        break;
                }
                break;
            case sdk::LastFetchStatus::Pending:
                Log::Error(RemoteTag("DoFetchRemoteData Latest Fetch call still pending."));
                // Pending is a final outcome for this fetch: the routine stops waiting, and
                // nothing here tries again.
                call(FirebaseStatus::Pending);
                break;
        }
    } catch (const sdk::FirebaseException& e) {
        Log::Error(RemoteTag("DoFetchRemoteData FirebaseException: ") + e.what());
        // If the exception came from the callback itself, the outcome was already delivered and
        // the wrapper from FetchAsync ignores this call.
        call(FirebaseStatus::UnkownError);
    } catch (const std::exception& e) {
        Log::Error(RemoteTag("DoFetchRemoteData Exception: ") + e.what());
        call(FirebaseStatus::UnkownError);
    }
}

// The pattern shared by the typed readers: a key the service does not know, or a standard
// exception on the way, gives the caller's default. A key that is present with an empty text
// returns that empty text, not the default.
std::string FirebaseManager::RemoteGetValueString(const std::string& title,
                                                  const std::string& defaultValue) {
    try {
        sdk::RemoteConfig& rc = sdk::RemoteConfig::DefaultInstance();
        if (HasKey(rc, title)) {
            const std::string value = rc.GetValue(title).StringValue();
            Log::Info("-------> " + RemoteTag("Remote: ") + title + " | " + value);
            return value;
        }
        Log::Warning("-------> " + RemoteTag("Remote: ") + title + " NOT FOUND");
    } catch (const std::exception& e) {
        Log::Error(title + " Exception: " + e.what());
        Log::Exception(e, title);
    }
    return defaultValue;
}

// A value beyond the range of int wraps instead of falling back: 4294967297, which is 2^32 + 1,
// comes back as 1.
int FirebaseManager::RemoteGetValueInt(const std::string& title, int defaultValue) {
    try {
        sdk::RemoteConfig& rc = sdk::RemoteConfig::DefaultInstance();
        if (HasKey(rc, title)) {
            const sdk::ConfigValue value = rc.GetValue(title);
            Log::Info("-------> " + RemoteTag("Remote: ") + title + " | " + value.StringValue());
            // The low 32 bits of the 64-bit value.
            return static_cast<int>(
                static_cast<std::uint32_t>(static_cast<std::uint64_t>(value.LongValue())));
        }
        Log::Warning("-------> " + RemoteTag("Remote: ") + title + " NOT FOUND");
    } catch (const std::exception& e) {
        Log::Error(title + " Exception: " + e.what());
        Log::Exception(e, title);
    }
    return defaultValue;
}

bool FirebaseManager::RemoteGetValueBoolean(const std::string& title, bool defaultValue) {
    try {
        sdk::RemoteConfig& rc = sdk::RemoteConfig::DefaultInstance();
        if (HasKey(rc, title)) {
            const sdk::ConfigValue value = rc.GetValue(title);
            // Logged before the conversion, so the raw text is on record even if BooleanValue
            // throws and the default is returned.
            Log::Info("-------> " + RemoteTag("Remote: ") + title + " | " + value.StringValue());
            return value.BooleanValue();
        }
        Log::Warning("-------> " + RemoteTag("Remote: ") + title + " NOT FOUND");
    } catch (const std::exception& e) {
        Log::Error("-------> " + RemoteTag("Remote: ") + title + " Exception: " + e.what());
        Log::Exception(e, title);
    }
    return defaultValue;
}

// Tries its own parser first, then the SDK's conversion, and accepts the result only if it is
// finite. The own parser does not follow the device's language, so "2.5" reads the same
// everywhere.
float FirebaseManager::RemoteGetValueFloat(const std::string& title, float defaultValue) {
    try {
        sdk::RemoteConfig& rc = sdk::RemoteConfig::DefaultInstance();
        if (!HasKey(rc, title)) {
            Log::Warning("-------> " + RemoteTag("Remote: ") + title + " NOT FOUND");
            return defaultValue;
        }
        const sdk::ConfigValue value = rc.GetValue(title);
        Log::Info("-------> " + RemoteTag("Remote: ") + title + " | " + value.StringValue());
        float result = 0;
        if (auto parsed = ParseFloatEnUs(value.StringValue())) {
            result = *parsed;
            Log::Info("-------> " + RemoteTag("Remote: ") + title + "   " + value.StringValue() +
                      "  |  " + FloatText(result) +
                      " DoubleValue: " + FloatText(value.DoubleValue()));
        } else {
            // Reached for texts the parser refuses, such as "1,5". If DoubleValue throws on them,
            // the handler below leads to the default.
            result = static_cast<float>(value.DoubleValue());
        }
        // An infinite or undefined value would poison every time and amount it reaches.
        if (!std::isfinite(result)) {
            Log::Warning("-------> " + RemoteTag("Remote: ") + title + " " + value.StringValue() +
                         " is not a finite number: the default stays");
            return defaultValue;
        }
        return result;
    } catch (const std::exception& e) {
        Log::Error("-------> " + RemoteTag("Remote: ") + title + " Exception: " + e.what());
        Log::Exception(e, title);
    }
    return defaultValue;
}

// Takes no default: nullopt means the key is missing or the read failed, while a present but empty
// value gives an empty vector.
std::optional<std::vector<std::uint8_t>> FirebaseManager::RemoteGetValueArray(
    const std::string& title) {
    try {
        sdk::RemoteConfig& rc = sdk::RemoteConfig::DefaultInstance();
        if (!HasKey(rc, title)) {
            Log::Warning("-------> " + RemoteTag("Remote: ") + title + " NOT FOUND");
            return std::nullopt;
        }
        auto bytes = rc.GetValue(title).ByteArrayValue();
        Log::Info("-------> " + RemoteTag("Remote: ") + title + " | " +
                  std::string(bytes.begin(), bytes.end()));
        return bytes;
    } catch (const std::exception& e) {
        Log::Error(title + " Exception: " + e.what());
        Log::Exception(e, title);
    }
    return std::nullopt;
}

}  // namespace Base

#pragma once
// The analytics service. Until the service runs (no service component), every call is
// dropped with a warning; nothing is queued for later.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Base {

// One event parameter value: integers, floats, text or a flag.
using EventValue = std::variant<std::int32_t, std::int64_t, float, double, std::string, bool>;
// Parameters in the order they are sent.
using EventParams = std::vector<std::pair<std::string, EventValue>>;

class FirebaseManager {
public:
    static constexpr std::string_view TAG = "Firebase ";

    // Logs one event with optional parameters.
    static void LogEvent(const std::string& eventName, const std::optional<EventParams>& dictionary = std::nullopt);
    // Sets one user property while analytics is initialised; a missing property sends nothing.
    static void SetUser(const std::string& title, const std::optional<std::string>& property);
    // From now on every user property the profile publishes is set here. Once per process:
    // later calls change nothing.
    static void ListenToProfile();
};

}  // namespace Base

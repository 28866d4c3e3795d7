#pragma once
// The record of every call the game makes on the stand-ins: one JSON line per call, appended
// and flushed to <data dir>/analytics.jsonl, so that a run (and a test) can see what would have
// reached the outside services. `kickstand-cli analytics` reads it. Keys keep the order they
// are written in ("sdk", "call", then the call's own fields).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

using LogLine = nlohmann::ordered_json;

class AnalyticsLog {
public:
    // The log of this run's data folder.
    static std::string File();
    // A line {"sdk": sdk, "call": call} to which the call adds its fields.
    static LogLine Line(std::string_view sdk, std::string_view call);
    // Text parameters as the log writes them: [{"name", "type": "text", "value"}, ...] in order.
    static LogLine TextParams(const std::vector<std::pair<std::string, std::string>>& values);
    // Appends the line; any thread. A log that cannot be written is reported once a run.
    static void Append(const LogLine& line);
    // Empties the log (a missing log stays missing).
    static bool Clear(std::string* error = nullptr);
};

}  // namespace sdk

#pragma once
// Every call the game makes on the ads SDK stand-in and every callback it delivers, with the
// thread it ran on ("main" or "worker"), the frame and the real time: kept in memory for the
// run (tests read it) and appended as JSON lines to <data dir>/ads-sdk.jsonl
// (`kickstand-cli ads log` prints it). Any thread.
//
//   {"type": "call", "name": "InterstitialAd.Load", "unit": "ca-app-pub-...", "thread": "main",
//    "frame": 12, "time": 0.2, ...the call's own fields}
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AnalyticsLog.h"

namespace sdk {

struct AdsCallRecord {
    std::string type;  // "call" or "callback"
    std::string name;  // "InterstitialAd.Load", "OnAdPaid", ...
    std::string unit;  // the ad unit id, when the call concerns one
    std::string thread;
    std::uint64_t frame = 0;
    double time = 0;  // (s) real time
    LogLine fields = LogLine::object();

    LogLine ToJson() const;
};

class AdsCallLog {
public:
    static std::string File();
    // Empties the file (a missing one stays missing).
    static bool ClearFile(std::string* error = nullptr);

    void Call(std::string_view name, std::string_view unit, LogLine fields = LogLine::object());
    void Callback(std::string_view name, std::string_view unit, LogLine fields = LogLine::object());
    std::vector<AdsCallRecord> Records() const;
    // The names of the delivered callbacks, in order ("OnAdPaid", ...), of one unit or all.
    std::vector<std::string> Callbacks(std::string_view unit = "") const;

private:
    void Add(std::string_view type, std::string_view name, std::string_view unit, LogLine fields);

    mutable std::mutex mutex_;
    std::vector<AdsCallRecord> records_;
};

}  // namespace sdk

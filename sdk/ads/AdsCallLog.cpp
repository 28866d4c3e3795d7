/*
 * Records ads SDK calls and callbacks in memory and appends each as a JSON line to a file. Call
 * and Callback both go through Add, which stamps the thread, frame and time, then stores and
 * writes the record under the mutex. Records and Callbacks take the same mutex and return copies,
 * so callers can keep the results while logging goes on.
 */
#include "sdk/ads/AdsCallLog.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace sdk {

// The extra fields are written last, so one named like a common key, such as "time", replaces it
// in the line. An empty unit is left out.
LogLine AdsCallRecord::ToJson() const {
    LogLine line;
    line["type"] = type;
    line["name"] = name;
    if (!unit.empty()) line["unit"] = unit;
    line["thread"] = thread;
    line["frame"] = frame;
    line["time"] = time;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    return line;
}

std::string AdsCallLog::File() { return engine::Application::persistentDataPath() + "/ads-sdk.jsonl"; }

bool AdsCallLog::ClearFile(std::string* error) {
    const std::string file = File();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    // Opening for writing truncates the file; the existence check above keeps this from creating a
    // missing one.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot empty " + file;
        return false;
    }
    std::fclose(f);
    return true;
}

void AdsCallLog::Call(std::string_view name, std::string_view unit, LogLine fields) {
    Add("call", name, unit, std::move(fields));
}

void AdsCallLog::Callback(std::string_view name, std::string_view unit, LogLine fields) {
    Add("callback", name, unit, std::move(fields));
}

void AdsCallLog::Add(std::string_view type, std::string_view name, std::string_view unit, LogLine fields) {
    AdsCallRecord r;
    r.type = type;
    r.name = name;
    r.unit = unit;
    r.thread = engine::MainThread::IsCurrent() ? "main" : "worker";
    r.frame = engine::Time::frameCount();
    r.time = engine::Time::realtimeSinceStartup();
    r.fields = std::move(fields);
    // Text that is not valid UTF-8 gets replacement characters instead of making dump throw. The
    // line is built before locking, which keeps the locked part short.
    const std::string text =
        r.ToJson().dump(-1, ' ', false, LogLine::error_handler_t::replace) + "\n";
    // Held over both the memory record and the file append, so the two keep the same order. The
    // time was taken earlier, so records from two threads may be slightly out of time order.
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(r));
    static std::string failedFile;
    const std::string file = File();
    std::FILE* f = std::fopen(file.c_str(), "ab");
    const bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f) std::fclose(f);
    // Remembers the last path that failed, so repeated failures on one file log a single error.
    // The record stays in memory either way.
    if (!written && failedFile != file) {
        failedFile = file;
        engine::Log::Error("ADS SDK: cannot append to " + file);
    }
}

std::vector<AdsCallRecord> AdsCallLog::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> AdsCallLog::Callbacks(std::string_view unit) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& r : records_)
        if (r.type == "callback" && (unit.empty() || r.unit == unit)) names.push_back(r.name);
    return names;
}

}  // namespace sdk

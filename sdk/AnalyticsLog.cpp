/*
 * Builds JSON log lines and appends them to one file in the persistent data folder. A caller
 * starts with Line, adds its own fields and hands the result to Append, which turns it into text
 * and writes it. Append and Clear hold the same mutex while they touch the file, so lines from
 * different threads do not mix.
 */
#include "sdk/AnalyticsLog.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace sdk {
namespace {

std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

std::string AnalyticsLog::File() {
    return engine::Application::persistentDataPath() + "/analytics.jsonl";
}

LogLine AnalyticsLog::Line(std::string_view sdk, std::string_view call) {
    LogLine line;
    line["sdk"] = sdk;
    line["call"] = call;
    return line;
}

LogLine AnalyticsLog::TextParams(const std::vector<std::pair<std::string, std::string>>& values) {
    LogLine params = LogLine::array();
    for (const auto& [name, value] : values) {
        LogLine p;
        p["name"] = name;
        p["type"] = "text";
        p["value"] = value;
        params.push_back(std::move(p));
    }
    return params;
}

void AnalyticsLog::Append(const LogLine& line) {
    // Invalid UTF-8 in a name is written replaced, never refused.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // The text is built before the lock is taken; the lock covers the file work and failedFile.
    std::lock_guard lock(LogMutex());
    static std::string failedFile;
    const std::string file = File();
    std::FILE* f = std::fopen(file.c_str(), "ab");
    // A failed open, a short write and a failed flush all count as not written.
    const bool written =
        f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    if (f) std::fclose(f);
    // Only the last failing path is remembered: repeated failures on it stay silent, while a
    // failure on another path is reported.
    if (!written && failedFile != file) {
        failedFile = file;
        engine::Log::Error("SDK: cannot append to " + file);
    }
}

bool AnalyticsLog::Clear(std::string* error) {
    const std::string file = File();
    std::lock_guard lock(LogMutex());
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    // Opening with "wb" already cuts the file to zero length, so nothing needs writing.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot empty " + file;
        return false;
    }
    std::fclose(f);
    return true;
}

}  // namespace sdk

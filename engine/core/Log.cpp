/*
 * Every log call ends in Write, which builds one LogLine and, under a single mutex, prints it to
 * stderr and passes it to each sink. AddSink and RemoveSink change the sink map under that same
 * mutex. LogCapture is a sink that stores lines behind a lock of its own and unregisters itself
 * when destroyed.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct Sinks {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int next = 1;
    std::atomic<bool> console{true};
};

// Created on first use, so logging works even from the constructors of other globals.
Sinks& State() {
    static Sinks s;
    return s;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Exception(const std::exception& e, std::string_view context) {
    // With context "load" and what() "no file" the line reads "load: no file"; without a context
    // the prefix is dropped.
    std::string text(context);
    if (!text.empty()) text += ": ";
    text += e.what();
    Write(LogLevel::Exception, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    auto& s = State();
    // Held while the sinks run, which gives all of them the lines in the same order. The mutex is
    // not recursive, so a sink must not log, or add or remove a sink.
    std::lock_guard lock(s.mutex);
    if (s.console.load()) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
    for (auto& [id, sink] : s.sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.next++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

// RemoveSink waits for a Write in progress, so no line can arrive once lines_ is being torn down.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine

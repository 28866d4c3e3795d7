#pragma once
// The engine's console: three levels plus exceptions, each line handed to every sink.
// By default lines go to stderr; tests attach a LogCapture to read what was written.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(const std::exception& e, std::string_view context = {});
    static void Write(LogLevel level, std::string_view text);

    // Booleans in log lines read "True" / "False".
    static const char* Bool(bool value) { return value ? "True" : "False"; }

    using Sink = std::function<void(const LogLine&)>;
    // Returns an id for RemoveSink. Sinks may be added from any thread.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether lines also go to stderr (on by default; off keeps benchmark output clean).
    static void SetConsoleEnabled(bool enabled);
};

// Collects every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Whether some line of the level (any level when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace engine

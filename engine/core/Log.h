#pragma once
// The engine log. Everything the game reports goes here; tests attach a
// LogCapture to read what was written. Only fmt's core is seen by callers:
// the logging back-end (spdlog) stays inside Log.cpp.
#include <fmt/core.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Debug, Info, Warning, Error, Critical, Off };

// Reads a level name as GUMBRAWL_LOG_LEVEL spells it ("trace", "debug", "info",
// "warning"/"warn", "error"/"err", "critical", "off"); false for anything else.
bool ParseLogLevel(std::string_view name, LogLevel& level);
// The names ParseLogLevel takes, for messages that list them.
const char* LogLevelNames();

// True when a line of this level reaches at least one sink (console or capture).
bool LogEnabled(LogLevel level);
void WriteLog(LogLevel level, std::string_view text);

template <class... A> void LogAt(LogLevel level, fmt::format_string<A...> f, A&&... a) {
    if (LogEnabled(level)) WriteLog(level, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void LogDebug(fmt::format_string<A...> f, A&&... a) {
    LogAt(LogLevel::Debug, f, std::forward<A>(a)...);
}
template <class... A> void LogInfo(fmt::format_string<A...> f, A&&... a) {
    LogAt(LogLevel::Info, f, std::forward<A>(a)...);
}
template <class... A> void LogWarning(fmt::format_string<A...> f, A&&... a) {
    LogAt(LogLevel::Warning, f, std::forward<A>(a)...);
}
template <class... A> void LogError(fmt::format_string<A...> f, A&&... a) {
    LogAt(LogLevel::Error, f, std::forward<A>(a)...);
}

// Collects the log lines written while it lives, from `lowest` up (a capture of
// errors only leaves debug lines unformatted when nothing else wants them).
class LogCapture {
public:
    explicit LogCapture(LogLevel lowest = LogLevel::Trace);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    bool Contains(const std::string& fragment) const;
    size_t Count(const std::string& fragment) const;
    size_t ErrorCount() const;
    void Clear();

    class Sink;

private:
    std::shared_ptr<Sink> _sink;
};

// Quiets the console (tests, benchmarks); capture sinks still receive everything.
// The console starts at GUMBRAWL_LOG_LEVEL; an unknown name there is logged as an
// error that lists the valid ones, and the console stays at "info".
void SetConsoleLogLevel(LogLevel level);

}  // namespace engine

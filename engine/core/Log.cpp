/*
 * Builds one logger on first use and leaves the filtering to its sinks: a coloured stderr console,
 * plus one in-memory sink for each live LogCapture. LogAt asks LogEnabled whether a sink wants the
 * level, and only then formats the text and hands it to WriteLog. The console sink is created
 * apart from the logger, so its level can be changed before the first line is written.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

constexpr spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Trace: return spdlog::level::trace;
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Critical: return spdlog::level::critical;
        case LogLevel::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

constexpr LogLevel FromSpd(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace: return LogLevel::Trace;
        case spdlog::level::debug: return LogLevel::Debug;
        case spdlog::level::info: return LogLevel::Info;
        case spdlog::level::warn: return LogLevel::Warning;
        case spdlog::level::err: return LogLevel::Error;
        case spdlog::level::critical: return LogLevel::Critical;
        default: return LogLevel::Off;
    }
}

struct NamedLevel {
    std::string_view name;
    LogLevel level;
};
constexpr std::array<NamedLevel, 9> kLevelNames{{
    {"trace", LogLevel::Trace},
    {"debug", LogLevel::Debug},
    {"info", LogLevel::Info},
    {"warning", LogLevel::Warning},
    {"warn", LogLevel::Warning},
    {"error", LogLevel::Error},
    {"err", LogLevel::Error},
    {"critical", LogLevel::Critical},
    {"off", LogLevel::Off},
}};

// The console sink and, when GUMBRAWL_LOG_LEVEL names no level, the bad value
// (reported once the logger exists).
struct Console {
    std::shared_ptr<spdlog::sinks::sink> sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::string badLevel;
};

Console& TheConsole() {
    static Console console = [] {
        Console c;
        c.sink->set_level(spdlog::level::info);
        if (const char* name = std::getenv("GUMBRAWL_LOG_LEVEL")) {
            LogLevel level;
            if (ParseLogLevel(name, level)) c.sink->set_level(ToSpd(level));
            else c.badLevel = name;
        }
        return c;
    }();
    return console;
}

spdlog::logger& EngineLog() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("engine", TheConsole().sink);
        // The logger lets everything through; with a higher level here, a capture at Trace would
        // miss lines that its own sink accepts.
        l->set_level(spdlog::level::trace);
        l->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // Written through `l`, because LogError would call EngineLog again while its static is
        // still being initialised.
        if (!TheConsole().badLevel.empty())
            l->error("GUMBRAWL_LOG_LEVEL '{}' is not a log level; use one of: {}", TheConsole().badLevel,
                     LogLevelNames());
        return l;
    }();
    return *logger;
}

}  // namespace

// Matches exactly, case included, and leaves `level` untouched on failure, so callers must check
// the result before reading it.
bool ParseLogLevel(std::string_view name, LogLevel& level) {
    for (const auto& entry : kLevelNames)
        if (entry.name == name) {
            level = entry.level;
            return true;
        }
    return false;
}

const char* LogLevelNames() { return "trace, debug, info, warning (warn), error (err), critical, off"; }

bool LogEnabled(LogLevel level) {
    // spdlog ranks off above the other levels, so should_log would answer true for it.
    if (level == LogLevel::Off) return false;
    const auto& sinks = EngineLog().sinks();
    return std::any_of(sinks.begin(), sinks.end(), [&](const auto& sink) { return sink->should_log(ToSpd(level)); });
}

// The text is passed as an argument, so braces in it, as in "{x}", are written as they stand and
// not parsed as a format.
void WriteLog(LogLevel level, std::string_view text) { EngineLog().log(ToSpd(level), "{}", text); }

void SetConsoleLogLevel(LogLevel level) { TheConsole().sink->set_level(ToSpd(level)); }

// base_sink holds mutex_ while it calls sink_it_, so sink_it_ must not lock it again; Snapshot and
// Reset are entered from outside and take it themselves.
class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<Line> lines;
    std::vector<Line> Snapshot() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines;
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is only a view of the message, so it is copied; it lacks the time and level
        // prefix that the console pattern adds.
        lines.push_back({FromSpd(msg.level), std::string(msg.payload.begin(), msg.payload.end())});
    }
    void flush_() override {}
};

LogCapture::LogCapture(LogLevel lowest) : _sink(std::make_shared<Sink>()) {
    _sink->set_level(ToSpd(lowest));
    EngineLog().sinks().push_back(_sink);
}

LogCapture::~LogCapture() {
    auto& sinks = EngineLog().sinks();
    // Removes by pointer identity, so overlapping captures can end in any order.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
}

std::vector<LogCapture::Line> LogCapture::Lines() const { return _sink->Snapshot(); }

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: the line "aa" adds 1 for the fragment "a".
size_t LogCapture::Count(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : Lines())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

size_t LogCapture::ErrorCount() const {
    size_t n = 0;
    // Off sorts after Critical in LogLevel, so the >= test alone would count it as an error.
    for (const auto& line : Lines())
        if (line.level >= LogLevel::Error && line.level != LogLevel::Off) ++n;
    return n;
}

void LogCapture::Clear() { _sink->Reset(); }

}  // namespace engine

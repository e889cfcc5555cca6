#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

std::shared_ptr<spdlog::sinks::sink> ConsoleSink() {
    static auto sink = [] {
        auto s = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        if (const char* level = std::getenv("GUMBRAWL_LOG_LEVEL"))
            s->set_level(spdlog::level::from_str(level));
        return s;
    }();
    return sink;
}

}  // namespace

spdlog::logger& EngineLog() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("engine", ConsoleSink());
        l->set_level(spdlog::level::trace);
        l->set_pattern("[%H:%M:%S.%e] [%l] %v");
        return l;
    }();
    return *logger;
}

void SetConsoleLogLevel(spdlog::level::level_enum level) { ConsoleSink()->set_level(level); }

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
        lines.push_back({msg.level, std::string(msg.payload.begin(), msg.payload.end())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) {
    EngineLog().sinks().push_back(_sink);
}

LogCapture::~LogCapture() {
    auto& sinks = EngineLog().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
}

std::vector<LogCapture::Line> LogCapture::Lines() const { return _sink->Snapshot(); }

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : Lines())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

size_t LogCapture::ErrorCount() const {
    size_t n = 0;
    for (const auto& line : Lines())
        if (line.level >= spdlog::level::err) ++n;
    return n;
}

void LogCapture::Clear() { _sink->Reset(); }

}  // namespace engine

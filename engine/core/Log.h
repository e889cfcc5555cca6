#pragma once
// The engine log (spdlog). Everything the game reports goes here; tests attach
// a LogCapture to read what was written.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

spdlog::logger& EngineLog();

template <class... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) { EngineLog().info(f, std::forward<A>(a)...); }
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) { EngineLog().warn(f, std::forward<A>(a)...); }
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) { EngineLog().error(f, std::forward<A>(a)...); }

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    bool Contains(const std::string& fragment) const;
    size_t Count(const std::string& fragment) const;
    size_t ErrorCount() const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
};

// Quiets the console (tests, benchmarks); capture sinks still receive everything.
void SetConsoleLogLevel(spdlog::level::level_enum level);

}  // namespace engine

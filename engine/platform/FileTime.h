#pragma once
// The local clock and file-time conversion. File time counts 100-nanosecond
// ticks since 1601-01-01 UTC, the format the save keeps chest timers in.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

using SystemTimePoint = std::chrono::system_clock::time_point;

// Ticks between 1601-01-01 and the Unix epoch.
inline constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;

int64_t ToFileTime(SystemTimePoint t);
SystemTimePoint FromFileTime(int64_t fileTime);

// The wall clock; tests replace it (the process edge).
struct Clock {
    static SystemTimePoint Now();
    static int64_t NowFileTime() { return ToFileTime(Now()); }
    static void SetSource(std::function<SystemTimePoint()> source);  // empty = the system clock
    // A source that reads `start` plus the seconds `elapsed` returns: a wall
    // clock that follows a simulation's own time.
    static std::function<SystemTimePoint()> Following(SystemTimePoint start, std::function<double()> elapsed);
};

// Replaces the wall clock for its lifetime, then puts the system clock back.
class ScopedClockSource {
public:
    explicit ScopedClockSource(std::function<SystemTimePoint()> source) { Clock::SetSource(std::move(source)); }
    ~ScopedClockSource() { Clock::SetSource({}); }
    ScopedClockSource(const ScopedClockSource&) = delete;
    ScopedClockSource& operator=(const ScopedClockSource&) = delete;
};

}  // namespace engine

/*
 * Converts between clock time points and file time by shifting the epoch and rescaling to 100 ns
 * ticks, and keeps the replaceable source that Clock::Now reads.
 */
#include "engine/platform/FileTime.h"

namespace engine {

namespace {
std::function<SystemTimePoint()>& Source() {
    static std::function<SystemTimePoint()> source;
    return source;
}
}  // namespace

int64_t ToFileTime(SystemTimePoint t) {
    // The cast drops any part of a tick. One second past the Unix epoch is 10000000 ticks, giving
    // 116444736010000000.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(t.time_since_epoch());
    return ticks.count() + kFileTimeUnixEpoch;
}

SystemTimePoint FromFileTime(int64_t fileTime) {
    const std::chrono::duration<int64_t, std::ratio<1, 10000000>> ticks(fileTime - kFileTimeUnixEpoch);
    return SystemTimePoint(std::chrono::duration_cast<SystemTimePoint::duration>(ticks));
}

SystemTimePoint Clock::Now() { return Source() ? Source()() : std::chrono::system_clock::now(); }

void Clock::SetSource(std::function<SystemTimePoint()> source) { Source() = std::move(source); }

std::function<SystemTimePoint()> Clock::Following(SystemTimePoint start, std::function<double()> elapsed) {
    // `start` is fixed here while `elapsed` is called at each reading, so whatever it refers to
    // must outlive the source.
    return [start, elapsed = std::move(elapsed)] {
        return start + std::chrono::duration_cast<SystemTimePoint::duration>(std::chrono::duration<double>(elapsed()));
    };
}

}  // namespace engine

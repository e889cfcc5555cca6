/*
 * Record collects raw frame times; Summarise sorts a copy to get the totals and percentiles, and
 * Line formats that summary. Nothing is cached, so each summary sorts again.
 */
#include "engine/platform/FrameTimeReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

FrameTimeReport::FrameTimeReport(size_t expectedFrames) { _frames.reserve(expectedFrames); }

// A negative time, as from a clock stepping back, counts as zero.
void FrameTimeReport::Record(double frameSeconds) { _frames.push_back(std::max(0.0, frameSeconds)); }

FrameTimeSummary FrameTimeReport::Summarise() const {
    FrameTimeSummary s;
    s.frames = _frames.size();
    // The code below needs at least one frame for back() and the percentile index; an empty run
    // reports zeros.
    if (_frames.empty()) return s;
    std::vector<double> sorted = _frames;
    std::sort(sorted.begin(), sorted.end());
    for (double f : sorted) s.seconds += f;
    s.fps = s.seconds > 0 ? double(s.frames) / s.seconds : 0;
    // Nearest rank: the smallest frame time at or above the share p of frames.
    auto percentile = [&](double p) {
        // Ranks count from 1: with 10 frames, p = 0.99 gives ceil(9.9) = 10, so index 9, the
        // slowest frame.
        const size_t rank = size_t(std::ceil(p * double(sorted.size())));
        return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1] * 1000.0;
    };
    s.p50Ms = percentile(0.50);
    s.p90Ms = percentile(0.90);
    s.p99Ms = percentile(0.99);
    s.maxMs = sorted.back() * 1000.0;
    return s;
}

std::string FrameTimeReport::Line() const {
    const FrameTimeSummary s = Summarise();
    char line[160];
    std::snprintf(line, sizeof line, "frames %zu seconds %.2f fps %.1f frame ms p50 %.1f p90 %.1f p99 %.1f max %.1f",
                  s.frames, s.seconds, s.fps, s.p50Ms, s.p90Ms, s.p99Ms, s.maxMs);
    return line;
}

}  // namespace engine

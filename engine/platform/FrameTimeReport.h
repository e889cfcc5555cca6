#pragma once
// Frame times of a window run, summed up at its end: how many frames, the
// frames per second over the whole run, and the frame-time percentiles that
// show stutter an average hides. Pure bookkeeping in seconds, so the window
// loop feeds it and tests read it without a window.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct FrameTimeSummary {
    size_t frames = 0;
    double seconds = 0;  // the frames' total
    double fps = 0;      // frames / seconds
    double p50Ms = 0, p90Ms = 0, p99Ms = 0, maxMs = 0;
};

class FrameTimeReport {
public:
    // Keeps room for `expectedFrames` so that recording never allocates mid-run.
    explicit FrameTimeReport(size_t expectedFrames = 60 * 60 * 10);

    void Record(double frameSeconds);
    FrameTimeSummary Summarise() const;
    // One line: "frames 600 seconds 10.00 fps 60.0 frame ms p50 16.7 p90 16.9 p99 17.4 max 18.0".
    std::string Line() const;

private:
    std::vector<double> _frames;
};

}  // namespace engine

#pragma once
// When the next window frame may start. Drivers that claim vsync do not always
// wait in the swap (the offscreen driver, some compositors, a minimised
// window), so the pacer trusts the swap only while it sees it wait: it times
// the frames that presented (start to the end of the swap) and, when their
// median is under half the display's refresh period, falls back to the frame
// cap for good. Frames that did not present (a still screen) always wait out
// the cap, as nothing else would hold them back. Pure timing logic in seconds;
// the window backend owns one and sleeps for what it answers.
#include <array>
#include <cstddef>

namespace engine {

class FramePacer {
public:
    // `frameCap` 0 means none; `displayHz` <= 0 is taken as 60.
    FramePacer(bool vsyncRequested, int frameCap, double displayHz);

    // A frame ran from `start` to `end` (after its swap, if it presented).
    // Returns how long to wait before the next frame starts (>= 0).
    double FrameDone(double start, double end, bool presented);

    // The swap is still trusted to pace frames (vsync on and seen to wait).
    bool vsyncHolds() const { return _vsync; }
    // The period frames are held to when the swap does not wait.
    double capPeriod() const { return _capPeriod; }

    static constexpr size_t kSamples = 24;  // presented frames per verdict

private:
    double WaitUntilDeadline(double end);
    bool _vsync;
    double _displayPeriod;
    double _capPeriod;
    double _deadline = -1.0;
    std::array<double, kSamples> _samples{};
    size_t _sampleCount = 0;
};

}  // namespace engine

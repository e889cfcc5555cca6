#include "engine/platform/FramePacer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

FramePacer::FramePacer(bool vsyncRequested, int frameCap, double displayHz) : _vsync(vsyncRequested) {
    _displayPeriod = 1.0 / (displayHz > 0.0 ? displayHz : 60.0);
    // Without a cap a frame that does not present still waits for a refresh.
    _capPeriod = frameCap > 0 ? 1.0 / double(frameCap) : _displayPeriod;
}

double FramePacer::FrameDone(double start, double end, bool presented) {
    if (_vsync && presented) {
        _samples[_sampleCount++] = end - start;
        if (_sampleCount == kSamples) {
            _sampleCount = 0;
            std::nth_element(_samples.begin(), _samples.begin() + kSamples / 2, _samples.end());
            const double median = _samples[kSamples / 2];
            if (median < 0.5 * _displayPeriod) {
                _vsync = false;
                LogInfo(
                    "The buffer swap does not wait for the display (median frame {:.2f} ms): frames are capped at "
                    "{:.0f} per second",
                    median * 1000.0, 1.0 / _capPeriod);
            }
        }
        if (_vsync) {
            _deadline = -1.0;
            return 0.0;  // the swap paced this frame
        }
    }
    return WaitUntilDeadline(end);
}

double FramePacer::WaitUntilDeadline(double end) {
    // Deadlines follow each other by the period so that sleeping's overshoot
    // does not add up; a frame that ran long waits for nothing, and one more
    // than a period late starts the count again from now.
    if (_deadline < 0.0) _deadline = end;
    else _deadline += _capPeriod;
    if (end >= _deadline) {
        if (end - _deadline > _capPeriod) _deadline = end;
        return 0.0;
    }
    return _deadline - end;
}

}  // namespace engine

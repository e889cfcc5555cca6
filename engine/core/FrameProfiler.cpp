/*
 * Splits a frame's wall-clock time among its stages: BeginFrame starts the clock, Mark charges the
 * time since the previous mark, and EndFrame stores the finished frame in a ring.
 */
#include "engine/core/FrameProfiler.h"

namespace engine {

const char* ToString(FrameStage stage) {
    static constexpr const char* kNames[kFrameStageCount] = {"Input",  "Simulation", "Start",  "Update",    "Routines",
                                                             "Tweens", "LateUpdate", "Render", "EndOfFrame"};
    return kNames[int(stage)];
}

void FrameProfiler::BeginFrame() {
    _current = {};
    _last = Clock::now();
}

void FrameProfiler::Mark(FrameStage stage) {
    const Clock::time_point now = Clock::now();
    // Adds rather than assigns, so a stage marked twice in one frame keeps both spans.
    _current[size_t(stage)] += std::chrono::duration<float, std::milli>(now - _last).count();
    _last = now;
}

void FrameProfiler::EndFrame() {
    _frames[size_t(_next)] = _current;
    // After slot 299 comes slot 0, which overwrites the oldest frame.
    _next = (_next + 1) % kFrames;
    if (_count < kFrames) ++_count;
}

float FrameProfiler::TotalMs(int index) const {
    float sum = 0;
    for (float ms : Frame(index)) sum += ms;
    return sum;
}

}  // namespace engine

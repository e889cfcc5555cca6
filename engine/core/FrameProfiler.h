#pragma once
// CPU time of each step of the frame order over the last frames, for the
// developer inspector's graph. A world measures only while a profiler is set
// (World::SetProfiler), so nothing is timed when no tool looks.
#include <array>
#include <chrono>
#include <cstddef>

namespace engine {

// The steps of World::Step in their order.
enum class FrameStage { Input, Simulation, Start, Update, Routines, Tweens, LateUpdate, Render, EndOfFrame };
inline constexpr int kFrameStageCount = 9;
const char* ToString(FrameStage stage);

class FrameProfiler {
public:
    static constexpr int kFrames = 300;
    using Stages = std::array<float, kFrameStageCount>;  // milliseconds

    void BeginFrame();
    // Ends `stage`: the time since the previous mark is charged to it.
    void Mark(FrameStage stage);
    void EndFrame();

    // Frames recorded so far (at most kFrames); 0 is the oldest kept.
    int frameCount() const { return _count; }
    const Stages& Frame(int index) const { return _frames[size_t((_next - _count + index + kFrames) % kFrames)]; }
    float TotalMs(int index) const;

private:
    using Clock = std::chrono::steady_clock;
    std::array<Stages, kFrames> _frames{};
    Stages _current{};
    Clock::time_point _last;
    int _next = 0, _count = 0;
};

}  // namespace engine

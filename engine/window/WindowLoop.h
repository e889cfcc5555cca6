#pragma once
// The frame loop of a program with a window: platform events, the frame's
// delta (measured, clamped after long stalls, or fixed for screenshots), one
// world step, frame pacing; with a screenshot asked, the last frame is
// written to that file. The program builds the world and the window first;
// a driver (the demo bot) may act before each step and end the run.
#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

class World;
class WindowBackend;
class FrameTimeReport;

struct WindowLoopOptions {
    int frames = -1;                                  // -1: until the window is closed
    std::optional<std::filesystem::path> screenshot;  // the last frame's picture, stepped with fixedDt
    float fixedDt = 1.0f / 60.0f;                     // the step of a screenshot run (deterministic)
    float maxDt = 1.0f / 3.0f;                        // a stall (a dragged window) counts as this at most
    std::function<void()> beforeStep;                 // after the frame's events, before its step
    std::function<bool()> finished;                   // checked after each frame: true ends the run
    FrameTimeReport* frameTimes = nullptr;            // when set, gets each frame's wall time
};

// Runs until the window closes or the frames are done; false when the
// screenshot could not be written.
bool RunWindowLoop(WindowBackend& window, World& world, const WindowLoopOptions& options);

}  // namespace engine

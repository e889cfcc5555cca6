#pragma once
// The frame loop of a program with a window: platform events, the frame's
// delta (measured, clamped after long stalls, or fixed for screenshots), one
// world step, frame pacing; with a screenshot asked, the last frame is
// written to that file. The program builds the world and the window first;
// a driver (the demo bot) may act before each step and end the run.
// On the desktop the loop runs inside RunWindowLoop. In the browser the page
// calls each frame (requestAnimationFrame): RunWindowLoop returns at once and
// the program's main returns, so the window, the world and everything the
// options' callbacks touch must live on the heap, held by `ended`.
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
    bool fixedStep = false;                           // every frame steps fixedDt (a deterministic run)
    float fixedDt = 1.0f / 60.0f;                     // the step of a screenshot or fixed-step run
    float maxDt = 1.0f / 3.0f;                        // a stall (a dragged window) counts as this at most
    std::function<void()> beforeStep;                 // after the frame's events, before its step
    std::function<float()> frameStep;                 // when set, each frame steps what it returns (a replay)
    std::function<bool()> finished;                   // checked after each frame: true ends the run
    FrameTimeReport* frameTimes = nullptr;            // when set, gets each frame's wall time
};

// Called once after the last frame with false when the screenshot could not
// be written (or a frame failed); returns the program's exit code.
using WindowLoopEnded = std::function<int(bool ran)>;

// Runs the frames, then `ended`. Desktop: returns `ended`'s exit code.
// Browser: returns 0 at once; the page is told the exit code when the run
// ends, and the last frame stays on the canvas.
int RunWindowLoop(WindowBackend& window, World& world, WindowLoopOptions options, WindowLoopEnded ended);

// One frame of the loop at a time, for both drivers of RunWindowLoop.
class WindowFrames {
public:
    WindowFrames(WindowBackend& window, World& world, WindowLoopOptions options);
    // Events, step, pacing of one frame; false once the run is over (no frame done then).
    bool Step();
    // False when the screenshot asked for could not be written.
    bool ran() const;

private:
    WindowBackend& _window;
    World& _world;
    WindowLoopOptions _options;
    int _frames = -1;
    int _frame = 0;
    uint64_t _last = 0;
    bool _over = false;
};

}  // namespace engine

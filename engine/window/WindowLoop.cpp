/*
 * Drives an attached world one frame per call: input, time step, world step, pacing. A call that
 * returns false has stepped nothing.
 */
#include "engine/window/WindowLoop.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/platform/FrameTimeReport.h"
#include "engine/window/WindowBackend.h"

namespace engine {

WindowFrames::WindowFrames(WindowBackend& window, World& world, WindowLoopOptions options)
    : _window(window), _world(world), _options(std::move(options)) {
    // A negative count means no limit, but a screenshot needs a last frame, so it gets 60.
    _frames = _options.frames < 0 && _options.screenshot ? 60 : _options.frames;
    _last = SDL_GetPerformanceCounter();
}

bool WindowFrames::Step() {
    if (_over || (_frames >= 0 && _frame >= _frames)) return false;
    if (!_window.PollEvents(_world)) {
        _over = true;
        return false;
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    float dt = float(double(now - _last) / double(SDL_GetPerformanceFrequency()));
    _last = now;
    // Frame 0 is left out: its time runs from the constructor, not from a previous frame.
    if (_options.frameTimes && _frame > 0) _options.frameTimes->Record(double(dt));
    if (_options.screenshot || _options.fixedStep) dt = _options.fixedDt;
    if (dt > _options.maxDt) dt = _options.maxDt;
    // Comes last, so its value replaces the fixed step and escapes maxDt.
    if (_options.frameStep) dt = _options.frameStep();
    // Must precede the world's step, whose swap takes the shot: with 60 frames, at _frame 59.
    if (_options.screenshot && _frame == _frames - 1) _window.RequestScreenshot(*_options.screenshot);
    if (_options.beforeStep) _options.beforeStep();
    _world.Step(dt);
    _window.PaceFrame();
    ++_frame;
    if (_options.finished && _options.finished()) _over = true;
    return true;
}

bool WindowFrames::ran() const { return !_options.screenshot || _window.lastScreenshotOk(); }

}  // namespace engine

/*
 * Runs one world step per pass until the window closes, the frame count is reached or `finished`
 * says so.
 */
#include "engine/window/WindowLoop.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/platform/FrameTimeReport.h"
#include "engine/window/WindowBackend.h"

namespace engine {

bool RunWindowLoop(WindowBackend& window, World& world, const WindowLoopOptions& options) {
    // A screenshot needs a last frame, so an endless run with one asked ends after 60 frames.
    const int frames = options.frames < 0 && options.screenshot ? 60 : options.frames;
    uint64_t last = SDL_GetPerformanceCounter();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!window.PollEvents(world)) break;
        const uint64_t now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
        last = now;
        // Takes the measured delta before it is fixed or clamped; frame 0 is left out because its
        // interval covers only the first poll.
        if (options.frameTimes && frame > 0) options.frameTimes->Record(double(dt));
        if (options.screenshot) dt = options.fixedDt;
        if (dt > options.maxDt) dt = options.maxDt;
        if (options.screenshot && frame == frames - 1) window.RequestScreenshot(*options.screenshot);
        if (options.beforeStep) options.beforeStep();
        world.Step(dt);
        window.PaceFrame();
        if (options.finished && options.finished()) break;
    }
    return !options.screenshot || window.lastScreenshotOk();
}

}  // namespace engine

// The desktop's driver of the window loop: the frames run here, one after
// the other, until the run is over.
#include "engine/window/WindowLoop.h"

namespace engine {

int RunWindowLoop(WindowBackend& window, World& world, WindowLoopOptions options, WindowLoopEnded ended) {
    WindowFrames frames(window, world, std::move(options));
    while (frames.Step()) {}
    return ended(frames.ran());
}

}  // namespace engine

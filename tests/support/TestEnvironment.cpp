// Test programs run without a display or sound card: SDL renders off-screen
// and plays into a dummy device unless the caller chose otherwise.
#include <cstdlib>

namespace {
const bool kEnvironmentReady = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("GUMBRAWL_LOG_LEVEL", "warning", 0);
    return true;
}();
}  // namespace

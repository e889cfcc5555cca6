// The browser's driver of the window loop: the page calls one frame per
// animation frame (emscripten_set_main_loop_arg, timed by
// requestAnimationFrame), so the browser paces and composites. The loop's
// state is kept for the page's life: after the last frame the canvas keeps
// showing it, and the page learns the exit code (web/library.js).
#include <emscripten.h>

#include <cstdio>
#include <exception>

#include "engine/window/WindowBackend.h"
#include "engine/window/WindowLoop.h"

extern "C" {
// The page's side (web/library.js): frames drawn so far, then the exit code.
void gumbrawl_page_frame(int drawn);
void gumbrawl_page_exit(int code);
}

namespace engine {
namespace {

struct BrowserLoop {
    WindowBackend& window;
    WindowFrames frames;
    WindowLoopEnded ended;
    bool done = false;
};

void End(BrowserLoop& loop, bool ran) {
    loop.done = true;
    emscripten_cancel_main_loop();
    int code = 1;
    try {
        code = loop.ended(ran);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    gumbrawl_page_exit(code);
}

void Frame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    if (loop.done) return;
    try {
        const bool more = loop.frames.Step();
        gumbrawl_page_frame(int(loop.window.presentedFrames()));
        if (!more) End(loop, loop.frames.ran());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        End(loop, false);
    }
}

}  // namespace

int RunWindowLoop(WindowBackend& window, World& world, WindowLoopOptions options, WindowLoopEnded ended) {
    // Never freed: the page keeps the loop's last frame until it is closed.
    auto* loop = new BrowserLoop{window, WindowFrames(window, world, std::move(options)), std::move(ended)};
    emscripten_set_main_loop_arg(Frame, loop, 0, false);
    return 0;
}

}  // namespace engine

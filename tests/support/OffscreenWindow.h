#pragma once
// A hidden game window with its GL context for screenshot tests (SDL's
// offscreen driver on Mesa in ctest), made under the GL leak guard. Desktop GL
// unless GUMBRAWL_GLES=1 (ctest runs the screenshot suites once more so) or a
// test asks for a kind. When no context can be made, `window` is empty and
// `error` says why: tests skip.
#include <memory>
#include <string>

#include "GlLeakGuard.h"
#include "engine/window/WindowBackend.h"

namespace testing_support {

struct OffscreenWindow {
    explicit OffscreenWindow(int width = 540, int height = 960,
                             engine::GlApi api = engine::WindowBackend::ApiFromEnvironment())
        : OffscreenWindow(engine::WindowOptions{.width = width, .height = height, .hidden = true, .api = api}) {}
    explicit OffscreenWindow(const engine::WindowOptions& options) {
        try {
            window = std::make_unique<engine::WindowBackend>(options);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    explicit operator bool() const { return window != nullptr; }
    engine::WindowBackend* operator->() const { return window.get(); }

    GlLeakGuard driverAllocations;  // first: it covers the whole window lifetime
    std::unique_ptr<engine::WindowBackend> window;
    std::string error;
};

}  // namespace testing_support

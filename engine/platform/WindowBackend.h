#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context (epoxy
// loads the functions), mouse and touch turned into the world's pointer input,
// vsync or a frame cap, and a clean quit. It adds the frame's first and last
// render steps to a world: clear before anything draws, a status line and the
// buffer swap after. Portrait 540 x 960 by default, resizable, high-DPI aware.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine {

class World;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Gumbrawl";
    bool vsync = true;
    int frameCap = 60;       // used when vsync is off or unavailable; 0 = none
    bool hidden = false;     // screenshots and tests
};

class WindowBackend {
public:
    // Throws std::runtime_error with SDL's message when no window or GL
    // context can be made.
    explicit WindowBackend(const WindowOptions& options);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Installs the clear and present steps and the input step on `world`.
    void Attach(World& world);
    // Reads platform events into the world's input; false once quit was asked.
    bool PollEvents(World& world);
    // Waits out the frame cap when vsync is off.
    void PaceFrame();

    // One line of text drawn at the top of every frame (status, debugging).
    void SetStatusLine(std::string text) { _status = std::move(text); }
    // Writes the next finished frame to a PNG (read back just before the swap).
    void RequestScreenshot(std::filesystem::path file) { _pendingShot = std::move(file); }
    bool lastScreenshotOk() const { return _lastShotOk; }

    int drawableWidth() const { return _drawableW; }
    int drawableHeight() const { return _drawableH; }
    bool quitRequested() const { return _quit; }
    // True when a display exists for a window (X11, Wayland or the offscreen driver).
    static bool DisplayAvailable();

private:
    void UpdateDrawableSize(World& world);
    void Clear();
    void DrawStatus();
    void Present();
    bool SaveScreenshot(const std::filesystem::path& file);
    std::filesystem::path _pendingShot;
    bool _lastShotOk = false;

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    WindowOptions _options;
    int _drawableW = 0;
    int _drawableH = 0;
    bool _quit = false;
    bool _vsync = false;
    uint64_t _lastFrameTicks = 0;
    std::string _status;
    unsigned _textProgram = 0, _textVao = 0, _textVbo = 0;
};

}  // namespace engine

#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core or OpenGL ES 3.0
// context (epoxy loads the functions), the 3-D scene multisampled on a GPU
// (see SceneTarget), mouse
// and touch turned into the world's pointer input, vsync or a frame cap, and a
// clean quit. It adds the frame's first and last render steps to a world:
// clear before anything draws, the status line (F3, drawn by the UI renderer
// in the UI's font) and the buffer swap after. Making it installs the GL device
// the engine's renderers draw through.
// Portrait 540 x 960 by default, resizable down to a minimum, high-DPI aware;
// F11 or Alt+Enter toggles fullscreen.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FramePacer.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiDrawList.h"
#include "engine/window/SceneTarget.h"

namespace engine {

class World;
class FrameDamage;

// Desktop OpenGL 3.3 core, or OpenGL ES 3.0 (what phones run).
enum class GlApi { Desktop, Es };

// 4x multisampling of the 3-D scene on a GPU, none on a software renderer.
inline constexpr int kMsaaAuto = -1;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Gumbrawl";
    bool vsync = true;
    int frameCap = 60;    // used when vsync is off or unavailable; 0 = none
    bool hidden = false;  // screenshots and tests
    GlApi api = GlApi::Desktop;
    int msaaSamples = kMsaaAuto;  // or a count: 0 = none; fewer when the driver has fewer
    int minWidth = 270;
    int minHeight = 480;
    bool showStatus = false;  // the status line; F3 toggles it
};

class WindowBackend {
public:
    // Throws std::runtime_error with SDL's message when no window or GL
    // context can be made.
    explicit WindowBackend(const WindowOptions& options);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Installs the clear and present steps, the input step and the 3-D and UI
    // renderers on `world`.
    void Attach(World& world);
    // Reads platform events into the world's input; false once quit was asked.
    bool PollEvents(World& world);
    // Waits until the next frame may start: the frame cap unless the swap is
    // seen to wait for the display (see FramePacer).
    void PaceFrame();
    bool vsyncHolds() const { return _pacer && _pacer->vsyncHolds(); }
    // Frames drawn and swapped so far (still frames are neither).
    int64_t presentedFrames() const { return _presentedFrames; }

    // One line of text drawn at the top of every frame while shown (F3).
    void SetStatusLine(std::string text) { _status = std::move(text); }
    void SetStatusVisible(bool visible) { _statusVisible = visible; }
    bool statusVisible() const { return _statusVisible; }
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    // Sees every platform event before the world does (a developer overlay);
    // returning true keeps the event from the game.
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { _eventFilter = std::move(filter); }
    // The program's own keys (a replay's pause, the black box), by SDL's key
    // name ("Space", "F9"); returning true keeps the key from the game.
    void SetProgramKeys(std::function<bool(const char* keyName)> keys) { _programKeys = std::move(keys); }

    SDL_Window* sdlWindow() const { return _window; }
    SDL_GLContext glContext() const { return _context; }
    GlApi api() const { return _options.api; }
    int msaaSamples() const { return _scene.samples(); }  // the scene's, once a frame was drawn
    // Writes the next finished frame to a PNG (read back just before the swap).
    void RequestScreenshot(std::filesystem::path file) { _pendingShot = std::move(file); }
    bool lastScreenshotOk() const { return _lastShotOk; }

    int drawableWidth() const { return _drawableW; }
    int drawableHeight() const { return _drawableH; }
    bool quitRequested() const { return _quit; }
    // True when a display exists for a window (X11, Wayland or the offscreen driver).
    static bool DisplayAvailable();
    // ES when GUMBRAWL_GLES=1 is set, else desktop GL.
    static GlApi ApiFromEnvironment();

private:
    void OpenWindowAndContext();
    bool TryOpen();
    int ChooseSceneSamples() const;
    // Binds the scene's multisampled target, remade for the drawable's size;
    // false when the scene draws straight into the back buffer.
    bool BindSceneTarget();
    void SetWindowIcon();
    bool HandleWindowKey(const SDL_KeyboardEvent& key);
    void UpdateDrawableSize(World& world);
    // The window's first render step: decides whether this frame is drawn and clears it.
    void BeginFrame(FrameDamage& damage);
    // The last one: status line, screenshot, swap, and the bound on frames in flight.
    void EndFrame(FrameDamage& damage);
    // Waits for the oldest swapped frames until at most `unfinished` are left.
    void WaitForFrames(int unfinished);
    void Clear();
    void DrawStatus();
    void Present();
    bool SaveScreenshot(const std::filesystem::path& file);
    void ReadBackBuffer(unsigned char* rgba);
    std::filesystem::path _pendingShot;
    bool _lastShotOk = false;

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    WindowOptions _options;
    int _drawableW = 0;
    int _drawableH = 0;
    int _windowedW = 0;  // the window's size before fullscreen, given back after it
    int _windowedH = 0;
    bool _quit = false;
    bool _vsync = false;
    uint64_t _frameStartTicks = 0;
    std::optional<FramePacer> _pacer;
    bool _forceRedraw = true;  // resized or exposed: the next frame is drawn
    bool _presented = false;   // this frame was swapped
    int64_t _presentedFrames = 0;
    static constexpr int kMaxFramesInFlight = 2;
    int _framesQueuedWhileDrawing = kMaxFramesInFlight;  // unfinished frames a new frame may draw behind
    std::vector<void*> _inFlight;                        // fences of swapped frames the GPU may still be drawing
    std::string _status;
    bool _statusVisible = false;
    int _sceneSamples = 0;     // wanted for the 3-D scene; 0 once the driver refused
    bool _sceneBound = false;  // this frame's cameras draw into _scene
    SceneTarget _scene;
    std::function<bool(const SDL_Event&)> _eventFilter;
    std::function<bool(const char* keyName)> _programKeys;
    World* _world = nullptr;  // the attached world, whose UI renderer draws the status line
    UiDrawList _statusList;
    TextLayout _statusLines;
};

}  // namespace engine

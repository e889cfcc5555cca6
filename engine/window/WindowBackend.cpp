#include "engine/window/WindowBackend.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputField.h"
#include "engine/ui_render/UiRenderer.h"
#include "engine/window/GlDevice.h"

#if defined(__SANITIZE_ADDRESS__)
#include <atomic>

// Leak checking at exit stops every thread and reads its stack; with the
// software GL driver's worker threads alive that stop-the-world has crashed the
// checker itself, and the driver's own allocations read as leaks of an unloaded
// module. A process that opened a GL context leaves leak checking to the
// headless programs and tests, which run the same game code without a driver.
namespace {
std::atomic<bool> gGlContextOpened{false};
}
extern "C" int __lsan_is_turned_off() { return gGlContextOpened.load() ? 1 : 0; }
#endif

namespace engine {
namespace {

constexpr float kSky[4] = {0.42f, 0.66f, 0.90f, 1.0f};  // behind everything, before a camera clears

#ifdef __EMSCRIPTEN__
// WebGL2 is OpenGL ES 3.0. The browser paces the frames
// (requestAnimationFrame) and WebGL allows no waiting on a fence: its
// frames-in-flight bound only polls. WebGL names itself "WebKit WebGL"; the
// GPU behind it (SwiftShader, a phone's) comes from the debug extension.
constexpr bool kBrowser = true;  // a page always has its canvas
constexpr bool kProgramPacesFrames = false;
constexpr uint64_t kFenceWaitNs = 0;
extern "C" void gumbrawl_webgl_renderer(char* name, int size);  // web/library.js
std::string RendererName() {
    char name[256] = {};
    gumbrawl_webgl_renderer(name, int(sizeof name));
    return name;
}
#else
constexpr bool kBrowser = false;
constexpr bool kProgramPacesFrames = true;
constexpr uint64_t kFenceWaitNs = 250'000'000;  // a hung driver does not hang us
std::string RendererName() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? renderer : "";
}
#endif

}  // namespace

bool WindowBackend::DisplayAvailable() {
    if (kBrowser) return true;
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

GlApi WindowBackend::ApiFromEnvironment() {
    const char* gles = std::getenv("GUMBRAWL_GLES");
    // Just the exact text "1" selects ES; "true" or "01" gives desktop GL. The null test comes
    // first because a string_view cannot be built from null.
    return gles && std::string_view(gles) == "1" ? GlApi::Es : GlApi::Desktop;
}

WindowBackend::WindowBackend(const WindowOptions& options) : _options(options) {
    if (kBrowser) _options.api = GlApi::Es;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    OpenWindowAndContext();
    _statusVisible = options.showStatus;
    SDL_GL_MakeCurrent(_window, _context);
    _vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    SDL_GL_GetDrawableSize(_window, &_drawableW, &_drawableH);
    _sceneSamples = ChooseSceneSamples();
    // A software renderer keeps every queued frame's binned triangles in
    // memory (megabytes each): there the last frame is finished before the
    // next one is drawn, while the game's step still runs beside its raster.
    if (!kBrowser && IsSoftwareRenderer(RendererName())) _framesQueuedWhileDrawing = 0;
    LogInfo("Window {}x{} (drawable {}x{}), {} on {}, scene MSAA {}x", options.width, options.height, _drawableW,
            _drawableH, reinterpret_cast<const char*>(glGetString(GL_VERSION)), RendererName(), _sceneSamples);

    // The engine's renderers draw through GL from here on; text fields ask SDL for the keyboard.
    InstallGlDevice();
    InputField::SetTextInputStarter([] { SDL_StartTextInput(); });
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    const double hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0.0;
    _pacer.emplace(_vsync, options.frameCap, hz);
    _frameStartTicks = SDL_GetPerformanceCounter();
}

void WindowBackend::OpenWindowAndContext() {
    if (TryOpen()) return;
    // Copied before the shutdown below, since further SDL calls may replace the message. The
    // destructor does not run when the constructor throws, so the subsystems are released here.
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(std::string(_options.api == GlApi::Es ? "cannot create an OpenGL ES 3.0 context: "
                                                                   : "cannot create an OpenGL 3.3 context: ") +
                             error);
}

int WindowBackend::ChooseSceneSamples() const {
    if (_options.msaaSamples != kMsaaAuto) return std::max(_options.msaaSamples, 0);
    return IsSoftwareRenderer(RendererName()) ? 0 : 4;
}

bool WindowBackend::TryOpen() {
    // Single-sampled buffers: the scene gets its own multisampled target.
    const bool es = _options.api == GlApi::Es;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.hidden) flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, flags);
    if (!_window) return false;
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
#if defined(__SANITIZE_ADDRESS__)
    gGlContextOpened = true;
#endif
    SDL_SetWindowMinimumSize(_window, _options.minWidth, _options.minHeight);
    SetWindowIcon();
    return true;
}

WindowBackend::~WindowBackend() {
    if (_context) {
        // GL objects have to go while their context still exists. The member's own destructor runs
        // after this body, finds zero names and makes no GL call.
        _scene.Destroy();
        for (void* fence : _inFlight) glDeleteSync(static_cast<GLsync>(fence));
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::SetWindowIcon() {
    // A gum drop with a face, drawn here so the window needs no icon file:
    // a pink body with a highlight, two eyes and a smile, smooth edges from distances.
    constexpr int kSize = 64;
    // The surface made below borrows this memory instead of copying it, so the vector must outlive
    // the surface.
    std::vector<uint32_t> pixels(kSize * kSize);
    // Turns a signed distance in pixels, negative inside a shape, into opacity over a one-pixel
    // edge: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    auto coverage = [](float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // Dividing x by 1.05 widens the circle: its half-width is 27.3 pixels and its
            // half-height 26.
            const float body = std::hypot((px - 32.0f) / 1.05f, py - 35.0f) - 26.0f;
            const float shine = std::hypot(px - 22.0f, py - 22.0f) - 6.0f;
            const float eyes = std::min(std::hypot(px - 24.0f, py - 34.0f), std::hypot(px - 40.0f, py - 34.0f)) - 4.0f;
            // A ring of radius 9 and half-thickness 1.6, of which just the part below y = 42 is
            // kept. The 99 elsewhere is far enough away to give zero coverage.
            const float smile = py > 42.0f ? std::fabs(std::hypot(px - 32.0f, py - 38.0f) - 9.0f) - 1.6f : 99.0f;
            // Runs from 0 at y = 9, the top of the body, to 1 at y = 61, its bottom, darkening the
            // pink downwards.
            const float shade = std::clamp((py - 9.0f) / 52.0f, 0.0f, 1.0f);
            float r = 255.0f - 40.0f * shade, g = 120.0f - 60.0f * shade, b = 190.0f - 30.0f * shade;
            const float s = coverage(shine) * 0.8f, e = std::max(coverage(eyes), coverage(smile));
            // Highlight first, then eyes and smile, each blended over the result so far; swapping
            // the two would let the shine lighten the face.
            r += (255.0f - r) * s;
            g += (255.0f - g) * s;
            b += (255.0f - b) * s;
            r += (40.0f - r) * e;
            g += (20.0f - g) * e;
            b += (50.0f - b) * e;
            const float a = coverage(body) * 255.0f;
            // Alpha in the top byte and red in the lowest, as SDL_PIXELFORMAT_ABGR8888 expects of
            // a 32-bit value.
            pixels[size_t(y * kSize + x)] = uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(g) << 8 | uint32_t(r);
        }
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!icon) return;
    SDL_SetWindowIcon(_window, icon);
    // SDL keeps its own copy of the icon, so the surface and the pixels may go now.
    SDL_FreeSurface(icon);
}

bool WindowBackend::HandleWindowKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return false;
    const SDL_Keycode k = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
        SetFullscreen(!fullscreen());
        return true;
    }
    if (k == SDLK_F3) {
        _statusVisible = !_statusVisible;
        return true;
    }
    return _programKeys && _programKeys(SDL_GetKeyName(k));
}

void WindowBackend::SetFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on) SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning("Fullscreen could not be {}: {}", on ? "entered" : "left", SDL_GetError());
        return;
    }
    // Without a window manager nobody gives the window its old size back.
    if (!on && _windowedW > 0 && _windowedH > 0) SDL_SetWindowSize(_window, _windowedW, _windowedH);
    _forceRedraw = true;
}

// Asks SDL instead of keeping a flag. The desktop constant contains the plain fullscreen bit, so
// either kind of fullscreen counts.
bool WindowBackend::fullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void WindowBackend::Attach(World& world) {
    // Kept as a plain pointer, and the steps below capture this object and the world's FrameDamage
    // by reference. The backend must therefore outlive any frame that the world still runs.
    _world = &world;
    UpdateDrawableSize(world);
    // The window draws: the 3-D render step and the UI pass join the world here
    // (a headless world has neither, or makes one itself when a test asks).
    world.Service<RenderService>();
    world.Service<UiRenderer>();
    FrameDamage& damage = world.Service<FrameDamage>();
    damage.enabled = true;
    world.AddFrameStep(FramePhase::Render, -1000, [this, &damage] { BeginFrame(damage); });
    // Between the cameras and the UI: the multisampled scene into the back buffer.
    world.AddFrameStep(FramePhase::Render, 50, [this] {
        if (!_sceneBound) return;
        _scene.ResolveToBackBuffer();
        // Reset here because BeginFrame returns early on a still frame without touching the flag;
        // a leftover true would blit the old scene over the back buffer.
        _sceneBound = false;
    });
    world.AddFrameStep(FramePhase::Render, 1000, [this, &damage] { EndFrame(damage); });
}

bool WindowBackend::BindSceneTarget() {
    if (_sceneSamples <= 0) return false;
    // Covers the first drawn frame as well as a resize: the resolve copies pixel for pixel, so the
    // target must match the drawable exactly.
    if (!_scene.ready() || _scene.width() != _drawableW || _scene.height() != _drawableH) {
        std::string error;
        if (!_scene.Create(_options.api, _sceneSamples, _drawableW, _drawableH, error)) {
            LogInfo("No {}x MSAA here ({}); drawing without", _sceneSamples, error);
            // Remembers the refusal, so later frames go straight to the back buffer instead of
            // retrying and logging again.
            _sceneSamples = 0;
            return false;
        }
    }
    _scene.BindAndClear(kSky);
    return true;
}

void WindowBackend::BeginFrame(FrameDamage& damage) {
    Fingerprint overlay;
    overlay.Bytes(_status.data(), _status.size());
    overlay.Value(_statusVisible);
    overlay.Value(_drawableW);
    overlay.Value(_drawableH);
    damage.Report(DamageSource::Overlay, overlay.value());
    if (_forceRedraw || !_pendingShot.empty()) damage.MarkChanged();
    _forceRedraw = false;
    if (!damage.redraw()) return;
    WaitForFrames(_framesQueuedWhileDrawing);
    _sceneBound = BindSceneTarget();
    if (!_sceneBound) Clear();
}

void WindowBackend::EndFrame(FrameDamage& damage) {
    _presented = damage.redraw();
    if (!_presented) return;  // the screen still shows this very picture
    DrawStatus();
    Present();
    if (++_presentedFrames == 1) LogInfo("First frame on screen");  // start-up timing reads this line
    // Drivers may queue swapped frames without bound (software GL does): at
    // most kMaxFramesInFlight stay unfinished.
    _inFlight.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    WaitForFrames(kMaxFramesInFlight);
}

void WindowBackend::WaitForFrames(int unfinished) {
    // The oldest first, until at most `unfinished` are left.
    while (int(_inFlight.size()) > unfinished) {
        GLsync oldest = static_cast<GLsync>(_inFlight.front());
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceWaitNs);
        glDeleteSync(oldest);
        _inFlight.erase(_inFlight.begin());
    }
}

// Changes _drawableW and _drawableH together with the world's screen size, so pointer positions,
// viewport and layout share one pixel grid.
void WindowBackend::UpdateDrawableSize(World& world) {
    SDL_GL_GetDrawableSize(_window, &_drawableW, &_drawableH);
    world.SetScreenSize(_drawableW, _drawableH);
}

bool WindowBackend::PollEvents(World& world) {
    InputState& in = world.input();
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    // Window coordinates (top-left origin, points) to drawable pixels (bottom-left origin).
    const float sx = float(_drawableW) / float(std::max(windowW, 1));
    const float sy = float(_drawableH) / float(std::max(windowH, 1));
    auto toPixels = [&](float x, float y) { return glm::vec2(x * sx, float(_drawableH) - y * sy); };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type != SDL_QUIT && _eventFilter && _eventFilter(e)) continue;
        switch (e.type) {
            case SDL_QUIT: _quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize(world);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    _forceRedraw = true;
                break;
            case SDL_MOUSEMOTION: in.mousePosition = toPixels(float(e.motion.x), float(e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.mousePosition = toPixels(float(e.button.x), float(e.button.y));
                    in.mouseHeld = in.mouseDown = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.mousePosition = toPixels(float(e.button.x), float(e.button.y));
                    in.mouseHeld = false;
                    in.mouseUp = true;
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const int id = static_cast<int>(e.tfinger.fingerId);
                const glm::vec2 p(e.tfinger.x * float(_drawableW), (1.0f - e.tfinger.y) * float(_drawableH));
                auto it = std::find_if(in.touches.begin(), in.touches.end(),
                                       [id](const Touch& t) { return t.fingerId == id; });
                if (e.type == SDL_FINGERDOWN) {
                    if (it == in.touches.end()) in.touches.push_back({id, p, TouchPhase::Began});
                } else if (it != in.touches.end()) {
                    it->position = p;
                    if (e.type == SDL_FINGERUP) it->phase = TouchPhase::Ended;
                    else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            }
            case SDL_TEXTINPUT: in.textInput += e.text.text; break;
            case SDL_KEYDOWN:
                if (HandleWindowKey(e.key)) break;
                in.keyDown = true;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.back = true;
                if (e.key.keysym.sym == SDLK_BACKSPACE) in.backspace = true;
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) in.enter = true;
                break;
            default: break;
        }
    }
    // The drawable as it is now: a size change is not always reported (no
    // window manager, fullscreen toggles), and a stale size draws a corner.
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(_window, &drawableW, &drawableH);
    if (drawableW != _drawableW || drawableH != _drawableH) {
        UpdateDrawableSize(world);
        _forceRedraw = true;
    }
    in.quitRequested = _quit;
    return !_quit;
}

void WindowBackend::PaceFrame() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double start = double(_frameStartTicks) / frequency;
    const double end = double(SDL_GetPerformanceCounter()) / frequency;
    const double wait = _pacer->FrameDone(start, end, _presented);
    _presented = false;
    if (kProgramPacesFrames && wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    _frameStartTicks = SDL_GetPerformanceCounter();
}

void WindowBackend::Clear() {
    glViewport(0, 0, _drawableW, _drawableH);
    glClearColor(kSky[0], kSky[1], kSky[2], kSky[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WindowBackend::DrawStatus() {
    if (!_statusVisible || _status.empty() || !_world) return;
    const Font* font = Font::Default();
    if (!font) return;
    // In the UI's own font and shader, over everything: white text on a dark
    // rounded backing in a thin band at the top-left, readable on any picture
    // and clear of the interface's top row (which starts 1/30 of the height down).
    const float scale = std::max(1.5f, float(_drawableW) / 360.0f);
    const float px = 9.0f * scale, margin = 2.0f * scale, pad = 2.0f * scale;
    font->Layout(_status, px, 0.0f, _statusLines);
    float width = 0.0f;
    for (const TextLine& line : _statusLines) width = std::max(width, line.width);
    const float height = font->LineHeight(px) * float(std::max<size_t>(_statusLines.size(), 1));
    const float top = float(_drawableH) - margin;
    _statusList.Clear();
    const UiRect backing{{margin, top - height - 2.0f * pad}, {margin + width + 2.0f * pad, top}};
    _statusList.AddColorQuad(backing, glm::vec4(0.06f, 0.06f, 0.12f, 0.82f), 3.0f * scale);
    glm::vec2 pen(0.0f, top - pad - font->Ascent(px));
    for (const TextLine& line : _statusLines) {
        pen.x = margin + pad;
        for (uint32_t cp : line.codepoints) pen.x += _statusList.AddGlyph(*font, cp, pen, px, glm::vec4(1.0f));
        pen.y -= font->LineHeight(px);
    }
    _world->Service<UiRenderer>().DrawOverlay(_statusList);
}

void WindowBackend::Present() {
    if (!_pendingShot.empty()) {
        // Must precede the swap, after which the back buffer's contents are undefined. The request
        // is cleared even on failure, so there is no retry and _lastShotOk holds the outcome.
        _lastShotOk = SaveScreenshot(_pendingShot);
        _pendingShot.clear();
    }
    SDL_GL_SwapWindow(_window);
}

bool WindowBackend::SaveScreenshot(const std::filesystem::path& file) {
    // Widened to size_t before multiplying, so that a large drawable cannot overflow int. A 1080 x
    // 1920 picture takes 8,294,400 bytes.
    std::vector<unsigned char> pixels(size_t(_drawableW) * size_t(_drawableH) * 4);
    ReadBackBuffer(pixels.data());
    // GL delivers the bottom row first and PNG stores the top row first. The setting is global to
    // stb_image_write and stays on afterwards.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(file.string().c_str(), _drawableW, _drawableH, 4, pixels.data(), _drawableW * 4);
    if (!ok) LogError("Screenshot could not be written to '{}'", file.string());
    return ok != 0;
}

void WindowBackend::ReadBackBuffer(unsigned char* rgba) {
    // The back buffer is single-sampled (the scene was resolved into it).
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // glReadBuffer acts on the framebuffer bound for reading, so framebuffer 0 has to be bound
    // before it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, _drawableW, _drawableH, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

}  // namespace engine

// The window backend renders off-screen (SDL's offscreen driver on Mesa) and
// writes a screenshot with the status line on it.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "OffscreenWindow.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/window/WindowBackend.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// One frame goes through the order the screenshot tests here share: attach the window to a world,
// poll events, request the screenshot, step the world, then read the PNG back and judge its
// pixels.
TEST(WindowBackendTest, AScreenshotShowsTheClearColourAndTheStatusLine) {
    testing_support::OffscreenWindow window(270, 480);
    // GTEST_SKIP returns from the test, so nothing below runs without a GL context. The dot
    // reaches the helper's own members, such as the error text, while the arrow reaches the window
    // backend it holds.
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    World world;
    window->Attach(world);
    window->SetStatusLine("state MainMenu");
    EXPECT_FALSE(window->statusVisible()) << "the status line is off until asked for";
    window->SetStatusVisible(true);
    EXPECT_EQ(world.screenWidth(), window->drawableWidth());

    // The process id keeps test processes that run at the same time from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() / ("gumbrawl-shot-" + std::to_string(::getpid()) + ".png");
    window->PollEvents(world);
    // The request has to come before the step, because the step draws the frame and the result is
    // checked right after it.
    window->RequestScreenshot(file);
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(window->lastScreenshotOk());

    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image return four bytes per pixel whatever the file holds, so
    // the stride below is always 4; channels only receives the file's own count.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, window->drawableWidth());
    std::set<uint32_t> colours;
    size_t white = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + i * 4;
        // Packs a pixel into one number as 0xRRGGBB, so white becomes 0xFFFFFF and the set holds
        // one entry per distinct colour. Alpha is left out.
        colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++white;
    }
    // Top row band (the status line) holds the white text; the rest is the sky colour.
    const unsigned char* centre = pixels + (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
    // In a 270 x 480 picture the centre is row 240, column 135, which is byte (240 * 270 + 135) *
    // 4 = 259740. It lies far below the status line, so it shows the bare clear colour.
    EXPECT_GT(centre[2], centre[0]) << "the clear colour is a sky blue";
    EXPECT_GE(colours.size(), 3u) << "background, text and its shadow";
    EXPECT_GT(white, 50u);
    stbi_image_free(pixels);
    std::filesystem::remove(file);
}

// The status line (F3) sits on a dark backing of its own, so it reads over
// any picture, and stays in a thin band at the top, above the row where the
// menu's top buttons begin (y = 32 at 540 x 960, 64 at 1080 x 1920).
struct StatusBand {
    // rowsAtMost is an exclusive limit on the lowest drawn row: 30 allows rows 0 to 29, which
    // stays clear of the buttons at y = 32, and 58 allows rows 0 to 57, clear of y = 64.
    int width, height, rowsAtMost;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// StatusBand. Without it a failure would print the parameter as raw bytes.
void PrintTo(const StatusBand& b, std::ostream* os) { *os << b.width << "x" << b.height; }
class WindowStatusLine : public ::testing::TestWithParam<StatusBand> {};

TEST_P(WindowStatusLine, HasADarkBackingInAThinTopBand) {
    const StatusBand band = GetParam();
    testing_support::OffscreenWindow window(band.width, band.height);
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    World world;
    window->Attach(world);
    window->SetStatusLine("Gumbrawl - state MainMenu");
    window->SetStatusVisible(true);
    const auto file =
        std::filesystem::temp_directory_path() / ("gumbrawl-status-" + std::to_string(::getpid()) + ".png");
    window->PollEvents(world);
    window->RequestScreenshot(file);
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(window->lastScreenshotOk());
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // The centre pixel is the reference for "nothing drawn here". This works because the world
    // holds no objects and the status line stays near the top.
    const unsigned char* sky = pixels + (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
    auto at = [&](int x, int y) { return pixels + (size_t(y) * size_t(w) + size_t(x)) * 4; };
    // The box starts inside out, so the first differing pixel sets all four sides. If no pixel
    // differs, right stays -1 and left stays w, which the assertion after the loop catches.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = at(x, y);
            // The three channel differences are added up: 4 + 4 + 3 = 11 still counts as sky, 4 +
            // 4 + 4 = 12 counts as drawn.
            if (std::abs(p[0] - sky[0]) + std::abs(p[1] - sky[1]) + std::abs(p[2] - sky[2]) < 12) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // This must be an assertion and not an expectation: it ends the test on an empty box, for
    // which the share of dark pixels below would be 0 / 0.
    ASSERT_GE(right, left) << "the status line is drawn";
    EXPECT_LT(bottom, band.rowsAtMost) << "rows from the top";
    size_t dark = 0, all = 0;
    // The inner loop's step also advances all, so it counts each pixel of the box, whether dark or
    // not.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x, ++all) {
            const unsigned char* p = at(x, y);
            // The channel sum runs from 0 to 765. A grey of 60 gives 180 and is dark, a grey of 70
            // gives 210 and is not.
            if (p[0] + p[1] + p[2] < 200) ++dark;
        }
    EXPECT_GT(double(dark) / double(all), 0.5) << "the text stands on a dark backing";
    stbi_image_free(pixels);
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowStatusLine,
                         ::testing::Values(StatusBand{540, 960, 30}, StatusBand{1080, 1920, 58}),
                         testing_support::NameFromPrintTo());

// The second number in Linux's /proc/self/statm is the resident set in pages, so it is multiplied
// by the page size: 2560 pages of 4096 bytes are 10485760 bytes. Where the file can't be opened
// the result is 0.
size_t ResidentBytes() {
    size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * size_t(::sysconf(_SC_PAGESIZE));
}

// A spinning cube under a camera: a frame that changes every time.
Transform* SpinningCube() {
    // Nothing here makes the cube turn. The caller gets its transform and moves it, which lets one
    // test change each frame and another hold the picture still. Callers create their World and
    // attach the window first.
    auto* camera = GameObject::Create("Camera");
    camera->transform()->SetPosition({0, 0, -4});
    camera->AddComponent<Camera>();
    auto* cube = GameObject::Create("Cube");
    auto* renderer = cube->AddComponent<MeshRenderer>();
    renderer->mesh = Primitives::Box();
    // An unlit material gives every face the same colour. The multisampling test depends on that
    // when it expects no third colour with multisampling off.
    renderer->sharedMaterials = {std::make_shared<Material>(Shader::Find("Unlit/Color"), "flat")};
    return cube->transform();
}

// The offscreen driver claims vsync but its swap returns at once: the window
// must fall back to its cap, and the driver must not queue frames (and
// memory) without bound.
// Fullscreen in and out again (F11), and a resize: the world's screen and the
// frame's viewport follow the drawable as it is now, also when no window
// manager reports the change (its size events are dropped here), and leaving
// fullscreen gives back the windowed size.
TEST(WindowBackendTest, TheViewportFollowsTheDrawableThroughFullscreenAndResizes) {
    testing_support::OffscreenWindow window(270, 480);
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    World world;
    window->Attach(world);
    // Runs one frame without any size event and checks that the world's screen and the GL viewport
    // both match the drawable. It returns that size so callers can also compare it with the one
    // they asked for.
    auto expectFollowsTheDrawable = [&](const char* when) {
        SCOPED_TRACE(when);
        // Pumping first moves pending window events into SDL's queue, where the flush can remove
        // them. Otherwise they could still arrive during PollEvents and hide a window that relies
        // on them.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);  // no window manager told anyone
        window->PollEvents(world);
        world.Step(1.0f / 60.0f);
        int w = 0, h = 0;
        // The size comes from SDL itself and not from the backend, so a stale size kept by the
        // backend can't agree with itself.
        SDL_GL_GetDrawableSize(window->sdlWindow(), &w, &h);
        EXPECT_EQ(world.screenWidth(), w);
        EXPECT_EQ(world.screenHeight(), h);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // GL_VIEWPORT yields x, y, width and height, so the size is in elements 2 and 3.
        EXPECT_EQ(viewport[2], w);
        EXPECT_EQ(viewport[3], h);
        return glm::ivec2(w, h);
    };
    expectFollowsTheDrawable("windowed");
    SDL_SetWindowSize(window->sdlWindow(), 300, 520);
    EXPECT_EQ(expectFollowsTheDrawable("resized"), glm::ivec2(300, 520));
    // Puts the window back to 270 x 480 before going fullscreen, since that is the size leaving
    // fullscreen must restore.
    SDL_SetWindowSize(window->sdlWindow(), 270, 480);
    expectFollowsTheDrawable("windowed again");
    window->SetFullscreen(true);
    EXPECT_TRUE(window->fullscreen());
    // The fullscreen size depends on the display, so it is only kept for the failure message
    // below.
    const glm::ivec2 full = expectFollowsTheDrawable("fullscreen");
    window->SetFullscreen(false);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(expectFollowsTheDrawable("out of fullscreen"), glm::ivec2(270, 480))
        << "fullscreen was " << full.x << "x" << full.y;
}

// Frames 0 to 99 are warm-up, in which one-time allocations can settle. Speed and memory are
// measured over the 500 frames that follow.
TEST(WindowBackendTest, AnOffscreenWindowKeepsToItsCapAndItsMemoryOver600Frames) {
    constexpr int kCap = 240, kFrames = 600;
    testing_support::OffscreenWindow window(
        WindowOptions{.width = 270, .height = 480, .frameCap = kCap, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    World world;
    window->Attach(world);
    Transform* cube = SpinningCube();
    size_t residentAfterWarmUp = 0;
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        // Taken before frame 100 is run, so the clock and the memory baseline cover frames 100 to
        // 599. The earlier start value is replaced here.
        if (frame == 100) {
            residentAfterWarmUp = ResidentBytes();
            start = std::chrono::steady_clock::now();
        }
        window->PollEvents(world);
        // The angle grows by 0.01 radians per frame, so no two frames in a row are alike. An
        // unchanged picture is not presented again, and the count of presented frames would then
        // fall short of 600.
        cube->SetRotation(glm::angleAxis(0.01f * float(frame), glm::vec3(0.3f, 1.0f, 0.0f)));
        world.Step(1.0f / 60.0f);
        window->PaceFrame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(window->vsyncHolds());
    EXPECT_EQ(window->presentedFrames(), kFrames) << "every frame changed";
    // The 5 % margin allows 252 frames per second, so the 500 measured frames must take at least
    // about 1.98 seconds.
    EXPECT_LE(double(kFrames - 100) / seconds, kCap * 1.05) << "frames per second";
#if !defined(__SANITIZE_ADDRESS__)  // the address sanitizer keeps freed memory in quarantine: resident size grows
    // Both sizes become double before the subtraction, so memory that shrank gives a negative
    // number and passes, where size_t would wrap to a huge one.
    const double grownMb = (double(ResidentBytes()) - double(residentAfterWarmUp)) / 1e6;
    EXPECT_LT(grownMb, 8.0) << "resident memory grew over 500 frames";
#else
    (void)residentAfterWarmUp;
#endif
}

// presentedFrames is a running total, so each check expects one more than the last: 30 still
// frames give 1, the moved cube 2, the new status text 3. The frames after each change must add
// nothing.
TEST(WindowBackendTest, AStillScreenIsPresentedOnceAndAgainWhenItChanges) {
    testing_support::OffscreenWindow window(
        WindowOptions{.width = 270, .height = 480, .frameCap = 1000, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    World world;
    window->Attach(world);
    Transform* cube = SpinningCube();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents(world);
            world.Step(1.0f / 60.0f);
            window->PaceFrame();
        }
    };
    frames(30);
    EXPECT_EQ(window->presentedFrames(), 1);
    cube->SetPosition({0.5f, 0, 0});
    frames(10);
    EXPECT_EQ(window->presentedFrames(), 2) << "the cube moved once";
    // SetStatusVisible is never called in this test, yet new text alone is expected to bring one
    // more present.
    window->SetStatusLine("paused");
    frames(10);
    EXPECT_EQ(window->presentedFrames(), 3) << "the status line changed";
}

// The 3-D scene draws into a multisampled target that is resolved into the
// window's single-sampled back buffer: its edges blend, and the picture read
// back is the scene's. Asked for none, the edges stay hard.
struct SceneMsaaCase {
    // Used in the test's name and in the screenshot's file name, so it must be letters, digits or
    // underscores and differ between cases.
    const char* name;
    int samples;
};

void PrintTo(const SceneMsaaCase& c, std::ostream* os) { *os << c.name; }

class WindowSceneMsaa : public ::testing::TestWithParam<SceneMsaaCase> {};

TEST_P(WindowSceneMsaa, TheSceneEdgesBlendOnlyWhenMultisampled) {
    const int samples = GetParam().samples;
    testing_support::OffscreenWindow window(
        WindowOptions{.width = 270, .height = 480, .hidden = true, .msaaSamples = samples});
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    World world;
    window->Attach(world);
    // The tilt gives the cube slanted edges, which cut through pixels. Edges lying exactly along
    // pixel borders would leave nothing to blend. The axis is normalised because glm::angleAxis
    // expects a unit vector.
    SpinningCube()->SetRotation(glm::angleAxis(0.6f, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f))));
    const auto file = std::filesystem::temp_directory_path() /
                      ("gumbrawl-msaa-" + std::to_string(::getpid()) + "-" + GetParam().name + ".png");
    window->PollEvents(world);
    window->RequestScreenshot(file);
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(window->lastScreenshotOk());
    EXPECT_EQ(window->msaaSamples(), samples);

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // The first pixel is a corner of the picture, outside the cube, and the status line is not
    // switched on here.
    const unsigned char* background = pixels;
    const unsigned char* cube = pixels + (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
    // Each channel may differ by up to 7, so small rounding differences don't count as a blend.
    auto near = [](const unsigned char* a, const unsigned char* b) {
        return std::abs(a[0] - b[0]) < 8 && std::abs(a[1] - b[1]) < 8 && std::abs(a[2] - b[2]) < 8;
    };
    // With two like colours the count below would say nothing about edges, so the test stops here.
    ASSERT_FALSE(near(background, cube)) << "the cube covers the centre";
    int blended = 0;
    // A pixel close to neither colour can only be a mix of the two, since the scene has one flat
    // cube on a flat background.
    for (int i = 0; i < w * h; ++i)
        if (!near(pixels + i * 4, background) && !near(pixels + i * 4, cube)) ++blended;
    stbi_image_free(pixels);
    std::filesystem::remove(file);
    if (samples > 0) EXPECT_GT(blended, 40) << "multisampled edges mix the cube and the background";
    else EXPECT_EQ(blended, 0) << "a flat cube on a flat background has two colours";
}

INSTANTIATE_TEST_SUITE_P(Samples, WindowSceneMsaa,
                         ::testing::Values(SceneMsaaCase{"none", 0}, SceneMsaaCase{"four", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Left to itself the window multisamples on a GPU and not on a software
// renderer, where it costs a fifth of the frame rate.
TEST(WindowBackendTest, ChoosesMultisamplingByTheKindOfRenderer) {
    // msaaSamples is left out of the options, so the window makes its own choice.
    testing_support::OffscreenWindow window(WindowOptions{.width = 270, .height = 480, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    World world;
    window->Attach(world);
    SpinningCube();
    window->PollEvents(world);
    world.Step(1.0f / 60.0f);
    // glGetString needs the window's context to be current and gives null when it fails, hence the
    // check before the name is used.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(window->msaaSamples(), IsSoftwareRenderer(renderer) ? 0 : 4) << renderer;
}

// This works on names alone and needs no window, so it runs without a GL context too. The AMD name
// contains "LLVM" just as llvmpipe's does, so matching on that word would take a GPU for a
// software renderer.
TEST(WindowBackendTest, TellsSoftwareRenderersFromGpus) {
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
                             "Software Rasterizer", "Microsoft Basic Render Driver", "swrast"})
        EXPECT_TRUE(IsSoftwareRenderer(name)) << name;
    for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                             "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", "Adreno (TM) 640", ""})
        EXPECT_FALSE(IsSoftwareRenderer(name)) << name;
}

}  // namespace

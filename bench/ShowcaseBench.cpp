// Frames per second of the unit showcase at 540 x 960 on whatever GL the
// machine has (Mesa's software renderer here): 300 animated units, each with
// its body, weapon, glove and blob shadow, a few death splashes in the air.
// Also the same frame with GL off (the CPU share: animation, draw lists).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/window/GlDevice.h"
#include "game/content/ShowcaseScene.h"

namespace {

using namespace engine;

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    explicit GlWindow(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (context) SDL_GL_MakeCurrent(window, context);
        engine::InstallGlDevice();
    }
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void BuildShow(World& world, int units, int width) {
    world.SetScreenSize(width, width * 16 / 9);
    gumbrawl::RegisterShowcaseScene(AssetDatabase::Get());
    world.BeginBuild();
    gumbrawl::BuildShowcase({.units = units, .columns = 15, .deathInterval = 0.3f, .firstDeath = 0.1f});
    world.EndBuild();
}

// range(0): units; range(1): 1 draws with GL, 0 the same frame headless;
// range(2): width of the portrait frame (540 x 960; 270 x 480 shows the fill share);
// range(3): 0 waits for every frame to finish (glFinish), 1 swaps like the
// game's window does, so the next frame's CPU work overlaps this one's drawing.
void BM_Showcase(benchmark::State& state) {
    SetConsoleLogLevel(engine::LogLevel::Error);
    std::unique_ptr<GlWindow> gl;
    if (state.range(1)) {
        gl = std::make_unique<GlWindow>(int(state.range(2)), int(state.range(2)) * 16 / 9);
        if (!gl->context) {
            state.SkipWithError("no GL context");
            return;
        }
    }
    {
        World world;
        BuildShow(world, int(state.range(0)), int(state.range(2)));
        auto& render = world.Service<RenderService>();
        if (!state.range(1)) render.SetMode(RenderService::Mode::Null);
        render.recordHeadlessStats = true;                      // headless: still build the draw lists
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);  // warm up: uploads, first splashes
        double renderSeconds = 0;
        const bool swap = state.range(3) != 0;
        for (auto _ : state) {
            world.Step(1.0f / 60.0f);
            if (gl && swap) SDL_GL_SwapWindow(gl->window);
            else if (gl) glFinish();
        }
        if (gl) glFinish();
        // One more frame split: everything but the render step vs the render step.
        const auto t0 = std::chrono::steady_clock::now();
        render.RenderAll();
        if (gl) glFinish();
        renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["batches"] = render.lastStats().batches;
        state.counters["draws"] = render.lastStats().drawItems;
        state.counters["render_ms"] = renderSeconds * 1000.0;
        std::vector<DrawItem> items;
        std::vector<DrawBatch> batches;
        render.BuildDrawList(*Camera::main(), items, batches);
        double triangles = 0;
        for (const DrawItem& it : items) triangles += double(it.mesh->submeshes[size_t(it.submesh)].size() / 3);
        state.counters["triangles"] = triangles;
    }
}
BENCHMARK(BM_Showcase)
    ->Args({300, 1, 540, 0})
    ->Args({300, 1, 540, 1})
    ->Args({300, 1, 270, 0})
    ->Args({300, 0, 540, 0})
    ->Args({56, 1, 540, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

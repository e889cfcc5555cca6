// Cost of the main menu as the game runs it: the real boot scene in the menu
// with the lineup's five idling units on their platforms.
//   BM_MenuFrame: one 1/60 s frame of the idle menu.
//   BM_OpenCollection: the collection button's work (eight cards built and
//     laid out) plus the frame that first shows it; closing is not timed.
//   BM_OpenDetails: a card's details over the collection (stats, the preview
//     model spawned and posed) plus the frame that draws it, preview pass
//     included; going back is not timed.
//   BM_DetailsTurning: a frame of the details screen over the collection
//     while a drag keeps its preview model turning (fps counter).
// Argument: 0 headless (null renderer), 1 in a hidden 540 x 960 window on
// whatever GL the machine has (Mesa's software renderer here), swapped like
// the game's window with vsync and the frame cap off.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/window/WindowBackend.h"
#include "game/GameEntry.h"
#include "game/core/SaveController.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "support/BenchGame.h"

namespace {

using namespace gumbrawl;

constexpr float kDt = 1.0f / 60.0f;

// CPU seconds of every thread of this process so far (the software GL's
// drawing threads included): steadier than wall time on a busy machine.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Reports the process CPU per iteration, in milliseconds, as "cpu_ms_all".
struct ProcessCpuCounter {
    benchmark::State& state;
    double start = ProcessCpuSeconds();
    ~ProcessCpuCounter() {
        if (state.iterations() > 0)
            state.counters["cpu_ms_all"] = 1e3 * (ProcessCpuSeconds() - start) / double(state.iterations());
    }
};

struct MenuGame {
    std::unique_ptr<engine::WindowBackend> window;
    engine::World world;

    explicit MenuGame(bool withWindow) {
        engine::SetConsoleLogLevel(engine::LogLevel::Off);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SaveController::_strSavepath.clear();
        if (withWindow) {
            window = std::make_unique<engine::WindowBackend>(bench_support::BenchWindowOptions());
            window->Attach(world);
        }
        bench_support::BootBenchGame(world, bench_support::FreshBenchFolder("gumbrawl_menu_bench"));
        if (!withWindow) world.Service<engine::RenderService>().SetMode(engine::RenderService::Mode::Null);
        for (int i = 0; i < 600 && !LineupShown(); ++i) Step();
        for (int i = 0; i < 30; ++i) Step();  // portraits, uploads, first poses
    }
    static bool LineupShown() {
        auto* menu = MainMenuController::Instance();
        return menu && menu->unitSlots.size() == 5 && menu->unitSlots[4]->CurrentModel();
    }
    void Step() {
        if (window) window->PollEvents(world);
        world.Step(kDt);
    }
};

std::unique_ptr<MenuGame> Boot(benchmark::State& state) {
    try {
        auto game = std::make_unique<MenuGame>(state.range(0) != 0);
        if (!MenuGame::LineupShown()) state.SkipWithError("the menu did not come up");
        return game;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void BM_MenuFrame(benchmark::State& state) {
    auto game = Boot(state);
    if (!game) return;
    const ProcessCpuCounter cpu{state};
    for (auto _ : state) {
        game->Step();
        if (game->window) glFinish();  // the frame is drawn, not only queued
    }
}

void BM_OpenCollection(benchmark::State& state) {
    auto game = Boot(state);
    if (!game) return;
    MainMenuScreen* screen = MainMenuScreen::Instance();
    for (auto _ : state) {
        screen->ClickCollection();
        game->Step();
        state.PauseTiming();
        screen->collectionScreen->Hide();
        game->Step();
        state.ResumeTiming();
    }
}

void BM_OpenDetails(benchmark::State& state) {
    auto game = Boot(state);
    if (!game) return;
    MainMenuScreen* screen = MainMenuScreen::Instance();
    screen->ClickCollection();
    game->Step();
    for (auto _ : state) {
        screen->ShowDetails(UnitClass::Zombie, -1);
        game->Step();
        state.PauseTiming();
        screen->detailsScreen->ClickBack();
        game->Step();
        state.ResumeTiming();
    }
}

void BM_DetailsTurning(benchmark::State& state) {
    auto game = Boot(state);
    if (!game) return;
    MainMenuScreen* screen = MainMenuScreen::Instance();
    screen->ClickCollection();
    game->Step();
    screen->ShowDetails(UnitClass::Zombie, -1);
    for (int i = 0; i < 5; ++i) game->Step();
    UnitModelUIRenderer* preview = screen->detailsScreen->modelRenderer.Get();
    engine::PointerEventData drag;
    drag.delta = {6.0f, 0.0f};
    const ProcessCpuCounter cpu{state};
    for (auto _ : state) {
        preview->OnDrag(drag);
        game->Step();
        if (game->window) glFinish();  // the frame is on screen, not only queued
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_OpenCollection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_OpenDetails)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_DetailsTurning)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

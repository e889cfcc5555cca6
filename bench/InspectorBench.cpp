// What the developer inspector costs a frame of the game: the real boot scene
// in the main menu (five idling units on their platforms) in a hidden
// 540 x 960 window, swapped like the game's window with vsync and the frame
// cap off.
//   BM_InspectorFrame/0: no inspector at all.
//   BM_InspectorFrame/1: the inspector made and closed (the game as shipped
//     with F12 untouched): should match /0 within noise.
//   BM_InspectorFrame/2: the inspector open with a unit selected (for scale).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/inspector/Inspector.h"
#include "engine/window/WindowBackend.h"
#include "game/GameEntry.h"
#include "game/core/SaveController.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UnitMenu.h"
#include "support/BenchGame.h"

namespace {

using namespace gumbrawl;

bool LineupShown() {
    auto* menu = MainMenuController::Instance();
    return menu && menu->unitSlots.size() == 5 && menu->unitSlots[4]->CurrentModel();
}

void BM_InspectorFrame(benchmark::State& state) {
    engine::SetConsoleLogLevel(engine::LogLevel::Off);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SaveController::_strSavepath.clear();
    const auto window = bench_support::OpenBenchWindow(state);
    if (!window) return;
    engine::World world;
    window->Attach(world);
    std::unique_ptr<engine::Inspector> inspector;
    if (state.range(0) >= 1) inspector = std::make_unique<engine::Inspector>(*window, world);
    const auto dir = bench_support::FreshBenchFolder("gumbrawl_inspector_bench");
    bench_support::BootBenchGame(world, dir);
    auto step = [&] {
        window->PollEvents(world);
        world.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 600 && !LineupShown(); ++i) step();
    if (!LineupShown()) {
        state.SkipWithError("the menu did not come up");
        return;
    }
    for (int i = 0; i < 30; ++i) step();  // portraits, uploads, first poses
    if (state.range(0) == 2) {
        inspector->SetOpen(true);
        inspector->Select(MainMenuController::Instance()->unitSlots[2]->CurrentModel()->gameObject());
        for (int i = 0; i < 10; ++i) step();
    }
    for (auto _ : state) step();
    inspector.reset();
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_InspectorFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

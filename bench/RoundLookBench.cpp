// Frames of a busy round as the player sees it: the real boot scene in a
// level (range(1): the setting, 0 meadow .. 3 night) with a full board of
// mixed star levels, and fights kept going on all three lanes (a player
// and an enemy unit join each lane every second while fewer than 30 fight;
// both healths are topped up so the round never ends). range(0): 0 headless (null renderer), 1 in a
// hidden 540 x 960 window on whatever GL the machine has (Mesa's software
// renderer here), swapped like the game's window with vsync and the frame
// cap off. Counters: fps and the lane units alive at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/window/WindowBackend.h"
#include "game/GameEntry.h"
#include "game/core/SaveController.h"
#include "game/flow/LevelManager.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/lanes/Lane.h"
#include "support/BenchGame.h"

namespace {

using namespace gumbrawl;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBusyLaneUnits = 30;  // a hard round's fight at its thickest

struct RoundGame {
    std::unique_ptr<engine::WindowBackend> window;
    engine::World world;
    bool loaded = false;

    RoundGame(bool withWindow, int setting) {
        engine::SetConsoleLogLevel(engine::LogLevel::Off);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SaveController::_strSavepath.clear();
        if (withWindow) {
            window = std::make_unique<engine::WindowBackend>(bench_support::BenchWindowOptions());
            window->Attach(world);
        }
        bench_support::BootBenchGame(world, bench_support::FreshBenchFolder("gumbrawl_round_look_bench"));
        if (!withWindow) world.Service<engine::RenderService>().SetMode(engine::RenderService::Mode::Null);
        for (int i = 0; i < 120; ++i) Step();
        auto* round = GameWithBoardController::Instance();
        round->OnLevelLoaded.Add([this] { loaded = true; });
        LevelManager* levels = LevelManager::Instance();
        levels->LoadLevel(levels->Levels().at(size_t(setting)));
        for (int i = 0; i < 1200 && !loaded; ++i) Step();
        if (!loaded) return;
        for (int i = 0; i < 60; ++i) Step();
        BoardController* board = BoardController::Instance();
        board->ClearBoard();
        Step();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                MergeCellDroppable* cell = board->_cells(x, y).Get();
                if (board->TryAddUnitToCell(Lineup((x + y) % 5), cell, true))
                    cell->CurrentDraggable()->GetComponent<UnitOnBoard>()->SetLevel((x * 3 + y * 2) % 10 + 1);
            }
        for (int i = 0; i < 600; ++i) Step();  // fights under way
    }
    static std::shared_ptr<const UnitData> Lineup(int slot) {
        return GameWithBoardController::Instance()->AvailableUnits().at(size_t(slot));
    }
    void Step() {
        if (window) window->PollEvents(world);
        world.Step(kDt);
        if (!loaded) return;
        if (++_frame % 60 == 0) Reinforce();
    }
    void Reinforce() {
        BoardController* board = BoardController::Instance();
        auto* round = GameWithBoardController::Instance();
        round->SetPlayerHealth(100000);
        round->SetEnemyHealth(100000);
        if (LaneUnits() >= kBusyLaneUnits) return;
        for (int lane = 0; lane < 3; ++lane) {
            board->SpawnEnemy(LaneName(lane), Lineup((lane + _frame / 60) % 5), 3);
            MergeCellDroppable* input = board->lanes[size_t(lane)]->inputCell.Get();
            if (input && !input->CurrentDraggable()) board->TryAddUnitToCell(Lineup((lane + 2) % 5), input, true);
        }
    }
    int LaneUnits() const {
        int n = 0;
        for (const auto& lane : BoardController::Instance()->lanes)
            if (lane) n += int(lane->CurrentUnits().size());
        return n;
    }
    int _frame = 0;
};

void BM_BusyRoundFrame(benchmark::State& state) {
    std::unique_ptr<RoundGame> game;
    try {
        game = std::make_unique<RoundGame>(state.range(0) != 0, int(state.range(1)));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (!game->loaded) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (auto _ : state) game->Step();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lane_units"] = game->LaneUnits();
}
BENCHMARK(BM_BusyRoundFrame)
    ->Args({1, 0})
    ->Args({1, 3})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace

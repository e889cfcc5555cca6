// Cost of whole rounds, headless, as the game runs them: the real boot scene,
// the level's setting scene (board, lanes with their navmesh, walls, cameras),
// the HUD, the round controller's timers and waves and the real units.
//   BM_RoundPlayedByBot: one round per iteration, boot and opponent search
//     included, played from the main menu by the bot; reports game seconds
//     simulated per wall second ("x_realtime").
//   BM_RoundBusyFrame: one 1/60 s frame of level 5 with its board kept full
//     and its three lanes holding N lasting fighters a side each (besides
//     the level's own waves), the income running; "x_realtime" is frame
//     time over wall time. Argument: N.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/GameEntry.h"
#include "game/bot/Bot.h"
#include "game/content/SettingLayout.h"
#include "game/core/SaveController.h"
#include "game/core/SaveGame.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/LevelManager.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/board/BoardController.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/UnitBattler.h"
#include "support/BenchGame.h"

namespace {

using namespace gumbrawl;

constexpr float kDt = 1.0f / 60.0f;

// A scratch data folder holding a new game whose level sequence starts at `level`.
std::filesystem::path Scratch(int level) {
    const auto dir = bench_support::FreshBenchFolder("gumbrawl_round_bench");
    SaveGame save = SaveGame::NewGame();
    save.levelSequence = {level, (level + 1) % 12};
    std::ofstream(dir / "save") << save.ToJSON();
    return dir;
}

struct BootedGame {
    engine::World world;
    explicit BootedGame(int level) {
        engine::SetConsoleLogLevel(engine::LogLevel::Off);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        WinComboAdjuster::ResetForTests();
        SaveController::_strSavepath.clear();
        GameOptions options;
        options.dataDir = Scratch(level);
        options.seed = 11;
        BootGame(world, options);
        if (auto* saves = SaveController::Instance()) saves->syncToDisk = false;
    }
};

void BM_RoundPlayedByBot(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0, frames = 0;
    for (auto _ : state) {
        BootedGame game(level);
        Bot bot(game.world, {.seed = 11, .rounds = 1});
        for (int i = 0; i < 60 * 60 * 20 && !bot.Done(); ++i) {
            bot.BeforeStep();
            game.world.Step(kDt);
            ++frames;
        }
        gameSeconds += bot.Results().empty() ? 0.0 : bot.Results()[0].gameSeconds;
    }
    state.counters["x_realtime"] = benchmark::Counter(frames * kDt, benchmark::Counter::kIsRate);
    state.counters["round_s"] = gameSeconds / double(state.iterations());
}

BENCHMARK(BM_RoundPlayedByBot)->Arg(0)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(3.0);

struct BusyRound {
    BootedGame game{4};
    GameWithBoardController* round = nullptr;

    explicit BusyRound(int perSide) {
        LevelManager::Instance()->ConinueFromSaved();
        round = GameWithBoardController::Instance();
        for (int i = 0; i < 60 * 10 && !(round->Board() && round->Income() > 0); ++i) game.world.Step(kDt);
        UnitGenerator* generator = UnitGenerator::Instance();
        BoardController* board = round->Board();
        // Fighters that last: perSide a side on each lane, spread along it.
        for (int lane = 0; lane < 3; ++lane)
            for (int k = 0; k < 2 * perSide; ++k) {
                const bool player = k % 2 == 0;
                auto data = std::make_shared<UnitData>(*round->AvailableUnits()[size_t(k % 5)]);
                data->unitStats.healthMax = 1000000;
                const float z = player ? 2.0f + 0.8f * float(k / 2) : layout::kEnemySpawnZ - 0.8f * float(k / 2);
                UnitBattler* unit = generator->SpawnLaneUnit(data, {layout::kLaneX[lane], 0.0f, z});
                unit->Init();
                unit->SetLevel(3, true);
                unit->SetAllegiance(player ? AllegianceType::PLAYER : AllegianceType::ENEMY);
                unit->PlaceOnLane(board->lanes[size_t(lane)].Get());
            }
        round->playerHealth = round->enemyHealth = 1000000000;
        KeepBoardFull();
        for (int i = 0; i < 60 * 6; ++i) Step();  // the fronts meet
    }
    void KeepBoardFull() {
        while (!round->Board()->IsFull()) {
            round->SetMoney(1000.0f);
            if (!round->TryBuyRandomUnit()) break;
        }
    }
    void Step() {
        KeepBoardFull();
        game.world.Step(kDt);
    }
};

void BM_RoundBusyFrame(benchmark::State& state) {
    BusyRound busy(static_cast<int>(state.range(0)));
    for (auto _ : state) busy.Step();
    int onLanes = 0;
    for (const auto& lane : busy.round->Board()->lanes) onLanes += int(lane->CurrentUnits().size());
    state.counters["lane_units"] = onLanes;
    state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()) * kDt, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RoundBusyFrame)->Arg(0)->Arg(2)->Arg(5)->Arg(10)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace

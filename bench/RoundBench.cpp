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

#include "game/bot/Bot.h"
#include "support/BusyRound.h"

namespace {

using namespace gumbrawl;
using bench_support::kRoundDt;

void BM_RoundPlayedByBot(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0, frames = 0;
    for (auto _ : state) {
        bench_support::BootedGame game(level);
        Bot bot(game.world, {.seed = 11, .rounds = 1});
        for (int i = 0; i < 60 * 60 * 20 && !bot.Done(); ++i) {
            bot.BeforeStep();
            game.world.Step(kRoundDt);
            ++frames;
        }
        gameSeconds += bot.Results().empty() ? 0.0 : bot.Results()[0].gameSeconds;
    }
    state.counters["x_realtime"] = benchmark::Counter(frames * kRoundDt, benchmark::Counter::kIsRate);
    state.counters["round_s"] = gameSeconds / double(state.iterations());
}

BENCHMARK(BM_RoundPlayedByBot)->Arg(0)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RoundBusyFrame(benchmark::State& state) {
    bench_support::BusyRound busy(static_cast<int>(state.range(0)));
    for (auto _ : state) busy.Step();
    state.counters["lane_units"] = busy.LaneUnits();
    state.counters["x_realtime"] =
        benchmark::Counter(double(state.iterations()) * kRoundDt, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RoundBusyFrame)->Arg(0)->Arg(2)->Arg(5)->Arg(10)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace

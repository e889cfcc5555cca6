// Cost of whole rounds, headless, as the game runs them: the real boot scene,
// the level's setting scene (board, lanes with their navmesh, walls, cameras),
// the HUD, the round controller's timers and waves and the real units.
//   BM_RoundPlayedByBot: one round per iteration, boot and opponent search
//     included, played from the main menu by the bot; reports game seconds
//     simulated per wall second ("x_realtime").
//   BM_RoundBusyFrame: level 5 with its board kept full and exactly N
//     lasting fighters on its three lanes (support/BusyRound.h), the income
//     running. Each iteration sets up a fresh round the same way (same seed,
//     same spawns) and times the same window of it, the seventh second after
//     the spawn (frames 361-420); "frame_us" is the mean frame of that window.
//     The run fails when the lanes do not hold N units through the window or
//     when anything logs a warning or an error (a unit missing its wiring
//     would skip work real units do). Argument: N.
#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/bot/Bot.h"
#include "support/BusyRound.h"
#include "support/PerfWindow.h"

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

constexpr int kBusyWindowFrames = 60;

// The first warning or error line written, or empty.
std::string FirstComplaint(const engine::LogCapture& log) {
    for (const auto& line : log.Lines())
        if (line.level >= engine::LogLevel::Warning) return line.text;
    return {};
}

void BM_RoundBusyFrame(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    engine::LogCapture log;
    int held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto busy = std::make_unique<bench_support::BusyRound>(wanted);
        const int before = busy->LaneUnits();
        state.ResumeTiming();
        {
            bench_support::PerfWindow profiled;
            for (int i = 0; i < kBusyWindowFrames; ++i) busy->Step();
        }
        state.PauseTiming();
        held = std::min(before, busy->LaneUnits());
        const std::string complaint = FirstComplaint(log);
        busy.reset();
        state.ResumeTiming();
        if (!complaint.empty()) {
            state.SkipWithError(("logged: " + complaint).c_str());
            return;
        }
        if (before != wanted || held != wanted) {
            state.SkipWithError(fmt::format("the lanes held {} then {} units, not {}", before, held, wanted).c_str());
            return;
        }
    }
    state.counters["lane_units"] = held;
    state.counters["frame_us"] = benchmark::Counter(double(state.iterations()) * kBusyWindowFrames * 1e-6,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] =
        benchmark::Counter(double(state.iterations()) * kBusyWindowFrames * kRoundDt, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RoundBusyFrame)->Arg(60)->Arg(150)->Arg(300)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

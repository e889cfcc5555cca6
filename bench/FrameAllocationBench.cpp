// Heap allocations (C++ new; the GL driver's own mallocs are not counted) in
// real frames, counted one World::Step at a time:
//   BM_BotRoundFrameAllocations: every frame of one headless round played by
//     the bot from the main menu (the bot's own thinking between frames is
//     not counted), on each shipped level (argument: the level's index; a new
//     profile, so the first round's hint runs too).
//   BM_WindowRoundFrameAllocations: frames of the same round drawn in an
//     off-screen 540 x 960 window (the window's present step included).
// Counters: share of frames without any allocation, median, mean and max.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/window/WindowBackend.h"
#include "game/GameEntry.h"
#include "game/bot/Bot.h"
#include "game/core/SaveController.h"
#include "game/core/SaveGame.h"
#include "game/core/WinComboAdjuster.h"
#include "support/AllocationCounter.h"
#include "support/BenchGame.h"

namespace {

using namespace gumbrawl;

constexpr float kDt = 1.0f / 60.0f;

std::filesystem::path ScratchSave(int level) {
    const auto dir = bench_support::FreshBenchFolder("gumbrawl_frame_alloc_bench");
    SaveGame save = SaveGame::NewGame();
    save.levelSequence = {level, (level + 1) % 12};
    std::ofstream(dir / "save") << save.ToJSON();
    return dir;
}

void Report(benchmark::State& state, std::vector<uint64_t>& counts) {
    if (counts.empty()) return;
    const double frames = double(counts.size());
    const double free = double(std::count(counts.begin(), counts.end(), 0u));
    double sum = 0;
    for (uint64_t c : counts) sum += double(c);
    std::nth_element(counts.begin(), counts.begin() + std::ptrdiff_t(counts.size() / 2), counts.end());
    state.counters["frames"] = frames;
    state.counters["alloc_free_pct"] = 100.0 * free / frames;
    state.counters["median"] = double(counts[counts.size() / 2]);
    state.counters["mean"] = sum / frames;
    state.counters["max"] = double(*std::max_element(counts.begin(), counts.end()));
}

// Plays one round; `window` (optional) draws it. Frames from the round's
// start (the first frame after the bot pressed play) to its end are counted.
void PlayCounted(benchmark::State& state, engine::WindowBackend* window, int maxFrames, int level) {
    engine::SetConsoleLogLevel(engine::LogLevel::Off);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WinComboAdjuster::ResetForTests();
    SaveController::_strSavepath.clear();
    std::vector<uint64_t> counts;
    counts.reserve(size_t(maxFrames));
    for (auto _ : state) {
        engine::World world;
        if (window) window->Attach(world);
        GameOptions options;
        options.dataDir = ScratchSave(level);
        options.seed = 11;
        BootGame(world, options);
        if (auto* saves = SaveController::Instance()) saves->syncToDisk = false;
        Bot bot(world, {.seed = 11, .rounds = 1});
        for (int i = 0; i < 600; ++i) {  // boot, menu and the opponent search settle
            bot.BeforeStep();
            world.Step(kDt);
        }
        for (int i = 0; i < maxFrames && !bot.Done(); ++i) {
            bot.BeforeStep();
            if (window) window->PollEvents(world);
            bench_support::AllocationScope scope;
            world.Step(kDt);
            counts.push_back(scope.Count());
        }
    }
    Report(state, counts);
}

void BM_BotRoundFrameAllocations(benchmark::State& state) {
    PlayCounted(state, nullptr, 60 * 60 * 5, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BotRoundFrameAllocations)->DenseRange(0, 11)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowRoundFrameAllocations(benchmark::State& state) {
    const auto window = bench_support::OpenBenchWindow(state);
    if (!window) return;
    PlayCounted(state, window.get(), 1200, 1);
}
BENCHMARK(BM_WindowRoundFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

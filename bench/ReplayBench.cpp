// What a replay costs:
//   BM_ReplayRecorderFrame/0|1: one frame of a bare world with a busy pointer
//     (it moves every frame, presses and releases) and uneven frame steps,
//     without (0) and with (1) the input recorder: the difference is the
//     recording's cost per frame; counters give the allocations per frame.
//   BM_RecordedBotRound: the bot plays one headless round of level 1 while it
//     is recorded (the game's state fingerprint included); counters: the share
//     of the round's frames without an allocation (compare with
//     BM_BotRoundFrameAllocations, the same round unrecorded) and the replay's
//     input bytes per minute of play.
//   BM_ReplayPlayback: gumbrawl-sim's playback of the drag-heavy golden
//     replay, as fast as it goes; counter: times real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileTime.h"
#include "engine/replay/InputRecorder.h"
#include "game/GameEntry.h"
#include "game/bot/Bot.h"
#include "game/core/SaveController.h"
#include "game/core/SaveGame.h"
#include "game/core/WinComboAdjuster.h"
#include "support/AllocationCounter.h"
#include "support/BenchGame.h"

namespace {

using namespace gumbrawl;

void BM_ReplayRecorderFrame(benchmark::State& state) {
    engine::SetConsoleLogLevel(engine::LogLevel::Off);
    engine::World world;
    std::unique_ptr<engine::InputRecorder> recorder;
    if (state.range(0)) {
        engine::ReplayHeader header;
        header.gameVersion = "bench";
        engine::InputRecorderOptions options;
        options.capacityBytes = size_t(256) << 20;
        options.stateFingerprint = [&world] { return uint64_t(world.frameCount()) * 0x9e3779b97f4a7c15ull; };
        recorder = std::make_unique<engine::InputRecorder>(world, header, options);
    }
    uint64_t allocations = 0, frames = 0;
    int f = 0;
    for (auto _ : state) {
        engine::InputState& in = world.input();
        in.mousePosition = {float(f % 540), float((f * 7) % 960)};
        in.mouseHeld = (f / 30) % 2 == 0;
        in.mouseDown = f % 30 == 0;
        in.mouseUp = f % 30 == 15;
        const bench_support::AllocationScope scope;
        world.Step(f % 2 ? 0.0166f : 0.0171f);
        allocations += scope.Count();
        ++frames, ++f;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max<uint64_t>(frames, 1));
    if (recorder) state.counters["bytes_per_frame"] = double(recorder->inputBytes()) / double(frames);
}
BENCHMARK(BM_ReplayRecorderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_RecordedBotRound(benchmark::State& state) {
    engine::SetConsoleLogLevel(engine::LogLevel::Off);
    constexpr float kDt = 1.0f / 60.0f;
    WinComboAdjuster::ResetForTests();
    SaveController::_strSavepath.clear();
    std::vector<uint64_t> counts;
    size_t bytes = 0;
    for (auto _ : state) {
        engine::World world;
        const auto dir = bench_support::FreshBenchFolder("gumbrawl_replay_bench");
        SaveGame save = SaveGame::NewGame();
        save.levelSequence = {1, 2};
        std::ofstream(dir / "save") << save.ToJSON();
        GameOptions options;
        options.dataDir = dir;
        options.seed = 11;
        BootGame(world, options);
        if (auto* saves = SaveController::Instance()) saves->syncToDisk = false;
        Bot bot(world, {.seed = 11, .rounds = 1});
        ReplayRecording::Settings settings;
        settings.fixedStep = kDt;
        const auto recording = ReplayRecording::Start(world, options, settings);
        // As the frame-allocation benchmark: boot, menu and the opponent search settle first.
        for (int frame = 0; !bot.Done() && frame < 60 * 60 * 5; ++frame) {
            bot.BeforeStep();
            const bench_support::AllocationScope scope;
            world.Step(kDt);
            if (frame >= 600) counts.push_back(scope.Count());
        }
        bytes = recording->InputBytes();
    }
    const double frames = double(counts.size());
    state.counters["frames"] = frames;
    state.counters["alloc_free_pct"] = 100.0 * double(std::count(counts.begin(), counts.end(), 0u)) / frames;
    state.counters["input_bytes_per_minute"] = double(bytes) / ((frames + 600.0) / 3600.0);
}
BENCHMARK(BM_RecordedBotRound)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReplayPlayback(benchmark::State& state) {
    engine::SetConsoleLogLevel(engine::LogLevel::Off);
    const std::filesystem::path file =
        std::filesystem::path(GUMBRAWL_SOURCE_DIR) / "tests/replays/drag-merge-mine-round.replay";
    double played = 0, wall = 0;
    for (auto _ : state) {
        // The process-wide streak and save path of the session before go first.
        WinComboAdjuster::ResetForTests();
        SaveController::_strSavepath.clear();
        std::string error;
        auto player = ReplayPlayer::Open(file, error);
        if (!player) {
            state.SkipWithError(error.c_str());
            return;
        }
        GameOptions given;
        given.dataDir = bench_support::FreshBenchFolder("gumbrawl_replay_playback_bench") / "data";
        auto options = player->PrepareOptions(given, error);
        engine::World world;
        const engine::ScopedClockSource clock(engine::Clock::Following(
            engine::SystemTimePoint(std::chrono::seconds(1767225600)), [&world] { return world.unscaledTime(); }));
        BootGame(world, *options);
        if (auto* saves = SaveController::Instance()) saves->syncToDisk = false;
        const auto started = std::chrono::steady_clock::now();
        player->Begin(world);
        while (!player->Finished()) world.Step(player->NextStep());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        played += player->RecordedSeconds();
        if (const ReplayVerdict verdict = player->Verdict(); !verdict.ok()) {
            std::fprintf(stderr, "%s", verdict.text.c_str());
            state.SkipWithError("the golden replay no longer matches");
        }
    }
    state.counters["times_real_time"] = played / wall;
}
BENCHMARK(BM_ReplayPlayback)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

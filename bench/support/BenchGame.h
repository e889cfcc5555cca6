#pragma once
// What the game-level benchmarks stand on: a hidden 540 x 960 window (the
// phone-shaped game window) with vsync and the frame cap off, so a run times
// the work and not the pacing; a fresh scratch data folder; and the whole game
// booted into a world the way the programs boot it, saving without fsync.
#include <benchmark/benchmark.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/World.h"
#include "engine/window/WindowBackend.h"
#include "game/GameEntry.h"
#include "game/core/SaveController.h"

namespace bench_support {

inline engine::WindowOptions BenchWindowOptions() {
    return engine::WindowOptions{.width = 540, .height = 960, .vsync = false, .frameCap = 0, .hidden = true};
}

// None, with the benchmark skipped and the reason given, where the machine has no GL.
inline std::unique_ptr<engine::WindowBackend> OpenBenchWindow(benchmark::State& state) {
    try {
        return std::make_unique<engine::WindowBackend>(BenchWindowOptions());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

// An empty folder `name` under the system's temporary folder.
inline std::filesystem::path FreshBenchFolder(std::string_view name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Boots the game into `world` (seed 5) with its data in `dataDir`.
inline void BootBenchGame(engine::World& world, const std::filesystem::path& dataDir) {
    gumbrawl::GameOptions options;
    options.dataDir = dataDir;
    options.seed = 5;
    gumbrawl::BootGame(world, options);
    if (auto* saves = gumbrawl::SaveController::Instance()) saves->syncToDisk = false;
}

}  // namespace bench_support

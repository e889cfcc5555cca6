// Start-up and save costs: loading and validating all authored data, writing
// the save (with and without the fsyncs) and reading it back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/core/GameDataLoader.h"
#include "game/core/SaveGame.h"

namespace {
using namespace gumbrawl;
namespace fs = std::filesystem;

// Fills a new game with a twelve-entry level order, progress for each unit class and four copies
// of one chest, so the save benchmarks handle a well-filled record.
SaveGame BusyRecord() {
    SaveGame s = SaveGame::NewGame();
    s.levelSequence = {3, 1, 4, 0, 5, 9, 2, 6, 8, 7, 11, 10};
    // The cast relies on the unit classes being numbered from 0 to kUnitClassCount - 1 without
    // gaps.
    for (int c = 0; c < kUnitClassCount; ++c) s.cardProgresses[static_cast<UnitClass>(c)] = {true, 120, 4, false};
    ChestConfiguration chest;
    chest.isValid = true;
    chest.moneyGainedRange = {40, 120};
    chest.cardTypesGainedRange = {1, 3};
    for (int c = 0; c < kUnitClassCount; ++c) chest.cardTypesAvailable.push_back(static_cast<UnitClass>(c));
    chest.chestImageActive = "chest_wooden_open";
    chest.chestImageInactive = "chest_wooden_closed";
    for (int i = 0; i < 4; ++i) s.AddChest(chest);
    s.chestSlotOpening = 2;
    s.timeChestStarted = 134000000000000001LL;
    return s;
}

struct BenchFolder {
    BenchFolder() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string of its own.
        std::string pattern = (fs::temp_directory_path() / "gumbrawl-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        // With an error code remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void BM_LoadAndValidateAllAssets(benchmark::State& state) {
    engine::SetConsoleLogLevel(engine::LogLevel::Warning);
    for (auto _ : state) benchmark::DoNotOptimize(GameDataLoader::LoadAll(engine::AssetDatabase::Get()));
}
BENCHMARK(BM_LoadAndValidateAllAssets)->Unit(benchmark::kMillisecond);

// Both write benchmarks run this body and differ only in sync, so the gap between their times is
// the cost of syncing.
void WriteSave(benchmark::State& state, bool sync) {
    BenchFolder dir;
    SaveGame s = BusyRecord();
    const fs::path file = dir.path / "save", backup = dir.path / "save.bak";
    for (auto _ : state) {
        // ToJSON is called inside the loop, so the time covers building the text as well as
        // replacing the file.
        const auto result = engine::AtomicReplace(file, s.ToJSON(), backup, sync);
        if (!result) state.SkipWithError(result.error.c_str());
    }
}
void BM_WriteSaveWithoutFsync(benchmark::State& state) { WriteSave(state, false); }
void BM_WriteSaveWithFsync(benchmark::State& state) { WriteSave(state, true); }
BENCHMARK(BM_WriteSaveWithoutFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSaveWithFsync)->Unit(benchmark::kMicrosecond);

void BM_ReadSave(benchmark::State& state) {
    BenchFolder dir;
    SaveGame s = BusyRecord();
    // Written once before timing starts; each iteration then reads the same file and parses it
    // again.
    engine::AtomicReplace(dir.path / "save", s.ToJSON(), std::nullopt, false);
    for (auto _ : state) benchmark::DoNotOptimize(SaveGame::FromJSON(*engine::ReadWholeFile(dir.path / "save")));
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMicrosecond);

}  // namespace

// The writer that the crash test kills: takes the lock of FOLDER as the game
// does, loads the save through the real SaveController and the settings
// through the real SettingsStore, then saves changing records in a loop: the
// save, then the record's number as the settings value "CrashRecord", printing
// the number on stdout once both calls have returned.
//   save_crash_driver FOLDER
// The first line is "loaded N S" (N: the number of the record found, 0 for
// none; S: the settings' number, 0 for none), then one number per finished
// save, N+1, N+2, ... until it is killed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/SaveController.h"
#include "support/TestWorld.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_crash_driver FOLDER\n");
        return 2;
    }
    engine::SetConsoleLogLevel(engine::LogLevel::Warning);
    engine::SetPersistentDataPathOverride(std::filesystem::path(argv[1]));
    // A lock left stale by the last kill would make this copy read-only: it would stop at its first save.
    if (const std::string busy = engine::ClaimPersistentDataFolder(); !busy.empty()) {
        std::fprintf(stderr, "save_crash_driver: %s\n", busy.c_str());
        return 3;
    }
    gumbrawl::SaveController::_strSavepath = std::string(argv[1]) + "/save";
    engine::SettingsStore settings(std::filesystem::path(argv[1]) / "settings.json");
    testing_support::TestWorld world;
    world.world().BeginBuild();
    auto* saves = engine::GameObject::Create("Boot")->AddComponent<gumbrawl::SaveController>();
    world.world().EndBuild();

    gumbrawl::SaveGame& save = saves->Save();
    const bool fresh = saves->LastLoadOutcome() == gumbrawl::SaveController::LoadOutcome::NewGameNoFile;
    int32_t number = fresh ? 0 : save.attempts;  // the record's number is kept in `attempts`
    std::printf("loaded %d %d\n", number, settings.GetInt("CrashRecord", 0));
    std::fflush(stdout);
    for (;;) {
        ++number;
        // Every field changes and the file changes length, so a torn or mixed file cannot pass for a whole one.
        save.attempts = number;
        save.gold = number * 7 % 100000;
        save.winCombo = -number;
        save.profileName.assign(1, 'P').append(static_cast<size_t>(number % 15), 'x');
        save.timeChestStarted = int64_t{number} << 33;
        if (!saves->SaveGameData()) return 1;
        settings.SetInt("CrashRecord", number);
        std::printf("%d\n", number);
        std::fflush(stdout);
    }
}

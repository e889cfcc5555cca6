// The writer that the crash test kills: loads the save in FOLDER through the
// real SaveController, then saves changing records in a loop, printing each
// record's number on stdout once its save call has returned.
//   save_crash_driver FOLDER
// The first line is "loaded N" (N: the number of the record found, 0 for none),
// then one number per finished save, N+1, N+2, ... until it is killed.
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/SaveController.h"
#include "support/TestWorld.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_crash_driver FOLDER\n");
        return 2;
    }
    engine::SetConsoleLogLevel(engine::LogLevel::Warning);
    gumbrawl::SaveController::_strSavepath = std::string(argv[1]) + "/save";
    testing_support::TestWorld world;
    world.world().BeginBuild();
    auto* saves = engine::GameObject::Create("Boot")->AddComponent<gumbrawl::SaveController>();
    world.world().EndBuild();

    gumbrawl::SaveGame& save = saves->Save();
    const bool fresh = saves->LastLoadOutcome() == gumbrawl::SaveController::LoadOutcome::NewGameNoFile;
    int32_t number = fresh ? 0 : save.attempts;  // the record's number is kept in `attempts`
    std::printf("loaded %d\n", number);
    std::fflush(stdout);
    for (;;) {
        ++number;
        // Every field changes and the file changes length, so a torn or mixed file cannot pass for a whole one.
        save.attempts = number;
        save.gold = number * 7 % 100000;
        save.winCombo = -number;
        save.profileName = "P" + std::string(static_cast<size_t>(number % 97), 'x');
        save.timeChestStarted = int64_t{number} << 33;
        if (!saves->SaveGameData()) return 1;
        std::printf("%d\n", number);
        std::fflush(stdout);
    }
}

// gumbrawl-sim: the game without a window, GL or audio device. Runs the same
// boot sequence and frame loop with a fixed delta.
#include <cstdio>

#include "engine/core/World.h"
#include "game/GameEntry.h"
#include "game/flow/GamestateController.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = gumbrawl::ParseGameOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "gumbrawl-sim: %s\n%s\n", error.c_str(), gumbrawl::GameOptionsUsage());
        return 2;
    }
    if (options->screenshot) {
        std::fprintf(stderr, "gumbrawl-sim: screenshots need the window game (gumbrawl --screenshot)\n");
        return 2;
    }
    try {
        engine::World world;
        gumbrawl::BootGame(world, *options);
        if (options->logStates) {
            if (auto* states = gumbrawl::GamestateController::Instance())
                states->OnStateChanged.Add([](gumbrawl::GameSceneState s) {
                    std::printf("state %s\n", gumbrawl::ToString(s));
                    std::fflush(stdout);
                });
        }
        const int frames = options->frames < 0 ? 600 : options->frames;
        for (int i = 0; i < frames; ++i) world.Step(options->dt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gumbrawl-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}

#pragma once
// The one seam between the engine and the game: register the game's assets
// (data, templates, scenes) and build the boot scene into a world.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace gumbrawl {

struct GameOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;
    int frames = -1;            // -1: run until quit (window) / a default (headless)
    float dt = 1.0f / 60.0f;    // headless step
    bool logStates = false;
    std::optional<std::filesystem::path> screenshot;
    int width = 540;
    int height = 960;
    bool showcase = false;      // --showcase: the unit showcase scene instead of the game
    bool help = false;          // --help / -h: print the options and stop
    bool version = false;       // --version: print the version and stop
};

// Parses the shared command line; on a bad option returns nullopt and writes
// the reason to `error`.
std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string& error);
const char* GameOptionsUsage();
// The shared options, one line each, for --help.
const char* GameOptionsHelp();
// The game's version, from the build's project version.
const char* GameVersion();
// The folder of authored data this copy reads: GUMBRAWL_ASSETS_DIR, else the
// one installed beside the program (an installed copy runs from any folder,
// wherever its prefix was moved), else the source tree's.
std::filesystem::path GameAssetsFolder();

// Registers every asset and template of the game (once per process).
void RegisterGame();
// Applies the options (data folder, seed) and builds the boot scene.
void BootGame(engine::World& world, const GameOptions& options);
// Instead of the game: the unit showcase scene (seeded by the options).
void BootShowcase(engine::World& world, const GameOptions& options);
// The booted game's state by name ("Invalid" before the boot scene exists),
// and a watcher called with each state the game enters from now on.
const char* CurrentGameStateName();
void WatchGameStates(std::function<void(const char* state)> watcher);

}  // namespace gumbrawl

// gumbrawl-sim: the game without a window, GL or audio device. Runs the same
// boot sequence and frame loop with a fixed delta; with --bot a scripted
// player plays rounds from the main menu through the pointer.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/FileTime.h"
#include "game/GameEntry.h"
#include "game/round/Bot.h"

namespace {

constexpr const char* kBotHelp =
    "  --bot                 a scripted player plays rounds from the main menu through the pointer\n"
    "  --bot-trace           the bot, printing what it does\n"
    "  --rounds N            rounds the bot plays (default 1)\n"
    "Log level: GUMBRAWL_LOG_LEVEL=trace|debug|info|warning|error|critical|off\n";

struct BotOptions {
    bool enabled = false;
    bool trace = false;
    int rounds = 1;
    double maxGameMinutesPerRound = 30.0;
};

// Takes --bot and --rounds N out of the arguments; the rest go to the game's parser.
bool TakeBotOptions(int argc, char** argv, std::vector<char*>& rest, BotOptions& bot, std::string& error) {
    rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bot") == 0) {
            bot.enabled = true;
        } else if (std::strcmp(argv[i], "--bot-trace") == 0) {
            bot.enabled = bot.trace = true;
        } else if (std::strcmp(argv[i], "--rounds") == 0) {
            char* end = nullptr;
            const long n = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
            if (i + 1 >= argc || *end != '\0' || n < 1 || n > 100000) {
                error = "--rounds needs a whole number from 1";
                return false;
            }
            bot.rounds = static_cast<int>(n);
            ++i;
        } else {
            rest.push_back(argv[i]);
        }
    }
    return true;
}

int RunBot(engine::World& world, const gumbrawl::GameOptions& options, const BotOptions& botOptions) {
    gumbrawl::Bot::Settings settings;
    settings.seed = options.seed.value_or(1);
    settings.rounds = botOptions.rounds;
    gumbrawl::Bot bot(world, settings);
    bot.onRoundEnded = [](const gumbrawl::BotRoundResult& r) {
        std::printf("round %d level %d %s %.1f\n", r.round, r.level, r.victory ? "victory" : "defeat", r.gameSeconds);
        std::fflush(stdout);
    };
    if (botOptions.trace) bot.trace = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    // A round that never ends (a stuck game) stops the run instead of hanging it.
    const auto maxFrames = static_cast<long long>((botOptions.maxGameMinutesPerRound * 60.0 / options.dt) *
                                                  (botOptions.rounds + 1));
    long long frame = 0;
    while (!bot.Done() && frame++ < maxFrames) {
        bot.BeforeStep();
        world.Step(options.dt);
    }
    int wins = 0;
    double seconds = 0;
    for (const auto& r : bot.Results()) wins += r.victory ? 1 : 0, seconds += r.gameSeconds;
    const size_t played = bot.Results().size();
    std::printf("summary rounds %zu victories %d defeats %zu mean game seconds %.1f\n", played, wins,
                played - size_t(wins), played ? seconds / double(played) : 0.0);
    if (!bot.Done()) {
        std::fprintf(stderr, "gumbrawl-sim: the bot stopped after %zu of %d rounds (frame budget spent)\n", played,
                     botOptions.rounds);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::vector<char*> rest;
    BotOptions botOptions;
    if (!TakeBotOptions(argc, argv, rest, botOptions, error)) {
        std::fprintf(stderr, "gumbrawl-sim: %s\n%s  --bot  --bot-trace  --rounds N\n", error.c_str(), gumbrawl::GameOptionsUsage());
        return 2;
    }
    auto options = gumbrawl::ParseGameOptions(static_cast<int>(rest.size()), rest.data(), error);
    if (!options) {
        std::fprintf(stderr, "gumbrawl-sim: %s\n%s  --bot  --bot-trace  --rounds N\n", error.c_str(), gumbrawl::GameOptionsUsage());
        return 2;
    }
    if (options->help) {
        std::printf("usage: gumbrawl-sim [options]\nGumbrawl headless: no window, GL or audio device.\n\n%s%s",
                    gumbrawl::GameOptionsHelp(), kBotHelp);
        return 0;
    }
    if (options->version) {
        std::printf("gumbrawl-sim %s\nassets %s\n", gumbrawl::GameVersion(), gumbrawl::GameAssetsFolder().c_str());
        return 0;
    }
    if (options->screenshot) {
        std::fprintf(stderr, "gumbrawl-sim: screenshots need the window game (gumbrawl --screenshot)\n");
        return 2;
    }
    try {
        engine::World world;
        // Chest timers read the wall clock: here it follows the simulated time
        // from a fixed start (2026-01-01 UTC), so a seed gives the same run.
        const engine::ScopedClockSource clock(engine::Clock::Following(
            engine::SystemTimePoint(std::chrono::seconds(1767225600)), [&world] { return world.unscaledTime(); }));
        gumbrawl::BootGame(world, *options);
        if (options->logStates)
            gumbrawl::WatchGameStates([](const char* state) {
                std::printf("state %s\n", state);
                std::fflush(stdout);
            });
        if (botOptions.enabled) return RunBot(world, *options, botOptions);
        const int frames = options->frames < 0 ? 600 : options->frames;
        for (int i = 0; i < frames; ++i) world.Step(options->dt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gumbrawl-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}

#pragma once
// The one seam between the engine and the game: register the game's assets
// (data, templates, scenes), build the boot scene into a world, and let the
// headless program's bot play it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace gumbrawl {

struct GameOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;
    int frames = -1;          // -1: run until quit (window) / a default (headless)
    float dt = 1.0f / 60.0f;  // headless step
    bool logStates = false;
    std::optional<std::filesystem::path> screenshot;
    int width = 540;
    int height = 960;
    bool showcase = false;  // --showcase: the unit showcase scene instead of the game
    bool help = false;      // --help / -h: print the options and stop
    bool version = false;   // --version: print the version and stop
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

// The bot of gumbrawl-sim (game/bot/Bot.h): a scripted player that plays
// rounds of the booted game through the pointer, as a player would.
enum class BotSkill { Novice, Good };
const char* ToString(BotSkill skill);

struct BotRoundResult {
    int round = 0;  // 1-based
    int level = 0;  // 1-based level number
    bool victory = false;
    double gameSeconds = 0;  // scaled game time from the round's set-up to its end
    int winComboAtStart = 0;
    int cardLevelAtStart = 0;  // the lowest card level of the owned classes
    int playerHealthLeft = 0;
    int enemyHealthLeft = 0;
    int unitsBought = 0;
    int merges = 0;
    int sent = 0;        // units that became lane units
    int mineIncome = 0;  // income per tick added by the mine
    // The lifetime around the round: the lineup's mean card level and the gold at
    // its start, chests opened in the menu since the last round, and whether a
    // victory's chest was lost to four full slots.
    double cardLevelMean = 0;
    int goldAtStart = 0;
    int chestsOpenedBefore = 0;
    bool chestLost = false;
};

struct BotRunOptions {
    int rounds = 1;
    BotSkill skill = BotSkill::Good;
    std::optional<int> level;      // 1-based: every round plays this level
    std::optional<int> cardLevel;  // every owned class starts at this card level
    std::optional<int> winCombo;   // the streak at the start (negative: losses in a row)
    // The menu errands between rounds (open chests, upgrade cards); unset: on, except
    // with `level`, where each round starts the next directly.
    std::optional<bool> menuErrands;
    double maxGameMinutesPerRound = 30.0;                     // past this a stuck run stops
    std::function<void(const BotRoundResult&)> onRoundEnded;  // after each end screen
    std::function<void(const std::string&)> trace;            // each decision in words, when set
};

struct BotRunOutcome {
    std::vector<BotRoundResult> results;
    bool done = false;  // every asked round ended within the frame budget
    std::string error;  // set (and nothing played) when an option does not fit the game
};

// The bot at the controls of a booted world, driven by whoever steps it: call
// BeforeStep before every world step until Done. The window's demo mode steps
// it in real time; RunBot below steps it headless.
class BotPlayer {
public:
    // None, with `error` set, when an option does not fit the game.
    static std::unique_ptr<BotPlayer> Start(engine::World& world, const GameOptions& options, const BotRunOptions& bot,
                                            std::string& error);
    ~BotPlayer();
    BotPlayer(const BotPlayer&) = delete;
    BotPlayer& operator=(const BotPlayer&) = delete;

    void BeforeStep();
    bool Done() const;
    const std::vector<BotRoundResult>& Results() const;

private:
    struct Controls;
    explicit BotPlayer(std::unique_ptr<Controls> controls);
    std::unique_ptr<Controls> _controls;
};

// Plays on the booted world with the options' seed and step.
BotRunOutcome RunBot(engine::World& world, const GameOptions& options, const BotRunOptions& bot);

}  // namespace gumbrawl

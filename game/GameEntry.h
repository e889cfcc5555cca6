#pragma once
// The one seam between the engine and the game: register the game's assets
// (data, templates, scenes), build the boot scene into a world, and let the
// headless program's bot play it.
#include <chrono>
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
    bool showcase = false;                        // --showcase: the unit showcase scene instead of the game
    bool help = false;                            // --help / -h: print the options and stop
    bool version = false;                         // --version: print the version and stop
    std::optional<std::filesystem::path> record;  // --record FILE: the session's replay, written at the end
    std::optional<std::filesystem::path> replay;  // --replay FILE: plays a replay back instead of live input
    std::string language;  // --lang CODE: this run's language ("en", "es", "de", "ru", "qps"); empty: the chosen one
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
    bool equipErrand = false;              // with the menu errands: once, a class equipped into the first slot
    double maxGameMinutesPerRound = 30.0;  // past this a stuck run stops
    std::function<void(const BotRoundResult&)> onRoundEnded;  // after each end screen
    std::function<void(const std::string&)> trace;            // each decision in words, when set
    std::function<void()> started;                            // once the profile is in the save, before the first frame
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

// Replays (docs/replays.md): a booted game's session recorded from its next
// frame on (the save, settings, random state and clock at the start, then
// every frame's input), and played back through the same input path.
class ReplayRecording {
public:
    struct Settings {
        std::optional<float> fixedStep;  // every frame steps this; none: each frame's step is stored
        bool blackBox = false;           // a crash (or WriteBlackBox) writes the replay beside the save
        size_t capacityBytes = size_t(16) << 20;
        std::function<std::chrono::system_clock::time_point()> wallClock;  // none: the system clock
    };
    // Starts on a booted world; the game's wall clock follows the recording from now on.
    static std::unique_ptr<ReplayRecording> Start(engine::World& world, const GameOptions& options,
                                                  const Settings& settings);
    ~ReplayRecording();
    ReplayRecording(const ReplayRecording&) = delete;
    ReplayRecording& operator=(const ReplayRecording&) = delete;

    // The replay so far with the outcome as it is now; false with `error` set when not written.
    bool Write(const std::filesystem::path& file, std::string& error) const;
    // The black box on demand (a key); returns where it went, or none with `error` set.
    std::optional<std::filesystem::path> WriteBlackBox(std::string& error) const;
    int64_t Frames() const;
    size_t InputBytes() const;
    std::vector<std::string> OutcomeLines() const;

    struct State;

private:
    explicit ReplayRecording(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

// What a replay's playback found, at its end.
struct ReplayVerdict {
    bool outcomeStored = false;              // a black box of a crash stores none
    bool outcomeMatches = false;             // the outcome is the recording's
    std::optional<int64_t> divergedByFrame;  // the first state fingerprint that differs
    std::string text;                        // the lines to print
    bool ok() const { return !divergedByFrame && (!outcomeStored || outcomeMatches); }
};

class ReplayPlayer {
public:
    // Reads a replay and checks it was made by this version on this data (unless
    // `anyVersion`: its input is re-recorded); none with `error` set.
    static std::unique_ptr<ReplayPlayer> Open(const std::filesystem::path& file, std::string& error,
                                              bool anyVersion = false);
    // The wall clock the playback gives the game (for a recording made of it).
    std::function<std::chrono::system_clock::time_point()> GameClock() const;
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // The recording's seed, screen size and step over `given`; the data folder
    // is `given`'s (which must hold no save), else a fresh temporary one that
    // goes with the player. The recording's save and settings are written there.
    std::optional<GameOptions> PrepareOptions(const GameOptions& given, std::string& error);
    // After BootGame, before the first frame: the recorded random state, clock and input.
    void Begin(engine::World& world);
    float NextStep();
    bool Finished() const;
    int64_t Frame() const;
    int64_t Frames() const;
    double RecordedSeconds() const;  // unscaled time of the frames played so far
    ReplayVerdict Verdict() const;

    struct State;

private:
    explicit ReplayPlayer(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

}  // namespace gumbrawl

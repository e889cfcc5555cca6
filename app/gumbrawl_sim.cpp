// gumbrawl-sim: the game without a window, GL or audio device. Runs the same
// boot sequence and frame loop with a fixed delta; with --bot a scripted
// player plays rounds from the main menu through the pointer. The balance
// report runs it once per grid cell (level, card level, streak, seed, skill).
#include <unistd.h>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileTime.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/GpuDevice.h"
#include "game/GameEntry.h"

namespace {

// Help goes to stdout, while an option error prints this text on stderr after the message. Both
// put the game's own options behind it, so the text ends with a line break.
const char* kSimUsage =
    "usage: gumbrawl-sim [game options] [--bot] [simulation options]\n"
    "  --bot               a bot plays rounds from the main menu (implied by the options below)\n"
    "  --bot-trace         the bot, printing each of its decisions\n"
    "  --bot-skill S       novice or good (default good)\n"
    "  --rounds N          rounds to play (default 1)\n"
    "  --level N           every round plays level N (1-based, as the round lines print it),\n"
    "                      started through the level manager's direct start; turns the menu\n"
    "                      errands off unless --errands is given too\n"
    "  --errands           the bot's menu errands between rounds: it opens and starts chests\n"
    "                      and upgrades cards (on by default; off by default with --level)\n"
    "  --no-errands        no menu errands: no chest is opened, no card upgraded\n"
    "  --bot-equip         with the menu errands: once, the bot equips a class into the first\n"
    "                      lineup slot (one outside the lineup, or else swaps in the last slot's)\n"
    "  --card-level L      every owned class starts at card level L (0 .. the upgrade maximum)\n"
    "  --win-combo W       the streak at the start (negative: losses in a row)\n"
    "  --json              one JSON object per round instead of the round lines\n"
    "  --rss-every N       after every N rounds a line \"rss round R kib K\" (resident memory)\n"
    "  --help              this text\n"
    "without --data-dir (or GUMBRAWL_DATA_DIR) the game plays in a fresh temporary folder,\n"
    "removed at exit, and never touches the player's own save\n";

// Resident set size of this process in KiB, -1 where /proc cannot tell.
long ResidentKib() {
    // The second field of statm is the resident size in pages; the first is read only to get to
    // it.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = -1;
    // The null test comes first, so fscanf never gets a stream that failed to open. Both fields
    // must be read, or the result is -1.
    const bool read = statm && std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    if (statm) std::fclose(statm);
    // The page size is turned into KiB before multiplying: with 4096-byte pages the factor is 4,
    // so 25000 pages give 100000 KiB.
    return read ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Everything the simulation adds to the game's own options, parsed in one place.
struct SimOptions {
    bool bot = false;
    bool trace = false;
    bool json = false;
    bool help = false;
    int rounds = 1;
    int rssEvery = 0;  // 0: no resident-memory lines
    gumbrawl::BotSkill skill = gumbrawl::BotSkill::Good;
    // The options left empty here go to the bot run empty, so "not given" stays distinct from a
    // given 0.
    std::optional<int> level;  // 1-based
    std::optional<int> cardLevel;
    std::optional<int> winCombo;
    // Three states: on, off, or not given. RunBot passes the third on as it is, because the
    // default depends on whether a level was named.
    std::optional<bool> menuErrands;
    bool equipErrand = false;
    // No command-line option sets this; RunBot copies it into the bot's options.
    double maxGameMinutesPerRound = 30.0;
};

// The whole text must be a number in lo..hi: "12x" fails because parsing stops before the end, ""
// because there are no digits, and a value too big for int through ec. std::from_chars takes
// neither leading spaces nor a plus sign. A number out of range has already been stored in out
// when this returns false, so callers must not use out then.
bool ParseInt(const char* text, int lo, int hi, int& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

// Takes the simulation's options out of the arguments; the rest go to the game's parser.
bool ParseSimOptions(int argc, char** argv, std::vector<char*>& rest, SimOptions& sim, std::string& error) {
    // The program name stays first, so the game's parser sees the usual argv layout. The entries
    // point into argv and are not copies.
    rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        // Reads the value after the current option and steps over it. It works on the loop's i by
        // reference, so call it at most once per option. A failure fills error, for example
        // "--rounds needs a whole number from 1 to 100000".
        auto number = [&](int lo, int hi, const char* what, int& out) {
            if (!next || !ParseInt(next, lo, hi, out)) {
                error = arg + " needs " + what;
                return false;
            }
            ++i;
            return true;
        };
        // Holds a value until its range is checked; the optional fields are set only after that.
        int n = 0;
        if (arg == "--help" || arg == "-h") {
            sim.help = true;
        } else if (arg == "--bot") {
            sim.bot = true;
        } else if (arg == "--bot-trace") {
            sim.bot = sim.trace = true;
        } else if (arg == "--json") {
            sim.bot = sim.json = true;
        } else if (arg == "--rounds") {
            if (!number(1, 100000, "a whole number from 1 to 100000", sim.rounds)) return false;
        } else if (arg == "--rss-every") {
            if (!number(1, 100000, "a whole number from 1 to 100000", sim.rssEvery)) return false;
            sim.bot = true;
        } else if (arg == "--level") {
            if (!number(1, 100000, "a level number from 1", n)) return false;
            sim.level = n, sim.bot = true;
        } else if (arg == "--card-level") {
            if (!number(0, 1000, "a card level from 0", n)) return false;
            sim.cardLevel = n, sim.bot = true;
        } else if (arg == "--win-combo") {
            if (!number(-100000, 100000, "a whole number (the streak)", n)) return false;
            sim.winCombo = n, sim.bot = true;
        } else if (arg == "--errands" || arg == "--no-errands") {
            // One branch serves both spellings, and the last one on the command line wins.
            sim.menuErrands = arg == "--errands", sim.bot = true;
        } else if (arg == "--bot-equip") {
            sim.equipErrand = true, sim.bot = true;
        } else if (arg == "--bot-skill") {
            // next is null when the option is the last argument, so it is tested before strcmp.
            if (next && std::strcmp(next, "novice") == 0) {
                sim.skill = gumbrawl::BotSkill::Novice;
            } else if (next && std::strcmp(next, "good") == 0) {
                sim.skill = gumbrawl::BotSkill::Good;
            } else {
                error = "--bot-skill needs novice or good";
                return false;
            }
            sim.bot = true, ++i;
        } else {
            // Not an error here: anything unknown, values included, keeps its order and is left to
            // ParseGameOptions.
            rest.push_back(argv[i]);
        }
    }
    return true;
}

// The plain line has the same format as the demo rounds of the window game. The seed is a
// parameter because the round's result does not carry it.
void PrintRound(const SimOptions& sim, uint64_t seed, const gumbrawl::BotRoundResult& r) {
    if (!sim.json) {
        std::printf("round %d level %d %s %.1f\n", r.round, r.level, r.victory ? "victory" : "defeat", r.gameSeconds);
    } else {
        // The list of pairs becomes a JSON object, whose keys nlohmann::json writes in
        // alphabetical order, not in the order given here. Seconds and the mean card level are
        // rounded to three decimals: 12.34567 becomes 12346 / 1000 = 12.346.
        const nlohmann::json line = {
            {"round", r.round},
            {"seed", seed},
            {"level", r.level},
            {"skill", gumbrawl::ToString(sim.skill)},
            {"cardLevel", r.cardLevelAtStart},
            {"streak", r.winComboAtStart},
            {"result", r.victory ? "victory" : "defeat"},
            {"gameSeconds", std::round(r.gameSeconds * 1000.0) / 1000.0},
            {"playerHealthLeft", r.playerHealthLeft},
            {"enemyHealthLeft", r.enemyHealthLeft},
            {"unitsBought", r.unitsBought},
            {"merges", r.merges},
            {"sent", r.sent},
            {"mineIncome", r.mineIncome},
            {"cardLevelMean", std::round(r.cardLevelMean * 1000.0) / 1000.0},
            {"gold", r.goldAtStart},
            {"chestsOpened", r.chestsOpenedBefore},
            {"chestLost", r.chestLost},
        };
        std::printf("%s\n", line.dump().c_str());
    }
    // Into a pipe or file stdout is block-buffered; the flush lets a reader see each round as it
    // ends.
    std::fflush(stdout);
}

// Writes the recording, if one was asked for; false when it could not be written.
bool WriteRecording(const gumbrawl::ReplayRecording* recording, const gumbrawl::GameOptions& options) {
    std::string error;
    // Nothing to write counts as success, so callers need not ask whether --record was given.
    if (!recording || !options.record) return true;
    if (recording->Write(*options.record, error)) {
        std::printf("recorded %lld frames into %s\n", static_cast<long long>(recording->Frames()),
                    options.record->string().c_str());
        return true;
    }
    std::fprintf(stderr, "gumbrawl-sim: %s\n", error.c_str());
    return false;
}

// --record: from the next frame on, at the fixed step, on the simulation's clock.
std::unique_ptr<gumbrawl::ReplayRecording> StartRecording(
    engine::World& world, const gumbrawl::GameOptions& options,
    const std::function<std::chrono::system_clock::time_point()>& clock) {
    // The black box setting that the window game turns on is left at its default here.
    gumbrawl::ReplayRecording::Settings settings;
    settings.fixedStep = options.dt;
    settings.wallClock = clock;
    return gumbrawl::ReplayRecording::Start(world, options, settings);
}

// --replay: as fast as it goes, then the verdict; exit 1 when it does not match.
// With --record, its input is recorded anew on this version (the verdict then
// says what changed, and the new recording is what counts).
int PlayReplay(engine::World& world, gumbrawl::ReplayPlayer& player, const gumbrawl::GameOptions& options) {
    // The steady clock does not jump when the system time is changed. The measured time includes
    // starting the replay and the new recording.
    const auto started = std::chrono::steady_clock::now();
    player.Begin(world);
    std::unique_ptr<gumbrawl::ReplayRecording> recording;
    // Started after Begin and before the first step, so the new file covers the replay from its
    // first frame.
    if (options.record) recording = StartRecording(world, options, player.GameClock());
    while (!player.Finished()) world.Step(player.NextStep());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const gumbrawl::ReplayVerdict verdict = player.Verdict();
    std::printf("%splayed in %.2f s: %.0fx real time\n", verdict.text.c_str(), wall,
                wall > 0 ? player.RecordedSeconds() / wall : 0.0);
    // With a new recording the exit code tells only whether it was written; a verdict that does
    // not match then still gives 0.
    if (recording) return WriteRecording(recording.get(), options) ? 0 : 1;
    return verdict.ok() ? 0 : 1;
}

// `started` runs once the bot's profile is in the save, before the first frame.
int RunBot(engine::World& world, const gumbrawl::GameOptions& options, const SimOptions& sim,
           std::function<void()> started) {
    // Used only for the JSON lines; the bot run gets the options themselves. Without a seed the
    // lines show 1.
    const uint64_t seed = options.seed.value_or(1);
    gumbrawl::BotRunOptions run;
    run.rounds = sim.rounds;
    run.skill = sim.skill;
    run.level = sim.level;
    run.cardLevel = sim.cardLevel;
    run.winCombo = sim.winCombo;
    run.menuErrands = sim.menuErrands;
    run.equipErrand = sim.equipErrand;
    run.maxGameMinutesPerRound = sim.maxGameMinutesPerRound;
    // Captures this function's locals by reference, so it must not be called after the function
    // returns.
    run.onRoundEnded = [&](const gumbrawl::BotRoundResult& r) {
        PrintRound(sim, seed, r);
        // With N = 50 the line follows rounds 50, 100 and so on. Testing for 0 first also keeps
        // the modulo from dividing by zero.
        if (sim.rssEvery > 0 && r.round % sim.rssEvery == 0) {
            std::printf("rss round %d kib %ld\n", r.round, ResidentKib());
            std::fflush(stdout);
        }
    };
    if (sim.trace) run.trace = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    run.started = std::move(started);
    // The qualified name calls the game's bot, not this function. The round lines are printed by
    // the callback during the call.
    const gumbrawl::BotRunOutcome outcome = gumbrawl::RunBot(world, options, run);
    // A run that reports an error ends with the code for bad options and prints no summary.
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "gumbrawl-sim: %s\n", outcome.error.c_str());
        return 2;
    }
    int wins = 0;
    double seconds = 0;
    // Three rounds of 60, 90 and 120 s with two wins give victories 2, defeats 1, mean 90.0. With
    // no round played the mean is printed as 0.0.
    for (const auto& r : outcome.results) wins += r.victory ? 1 : 0, seconds += r.gameSeconds;
    const size_t played = outcome.results.size();
    if (!sim.json)
        std::printf("summary rounds %zu victories %d defeats %zu mean game seconds %.1f\n", played, wins,
                    played - size_t(wins), played ? seconds / double(played) : 0.0);
    // The rounds that did finish have been printed and summed up by now; only the exit code marks
    // the run as incomplete. Defeats do not affect it.
    if (!outcome.done) {
        std::fprintf(stderr, "gumbrawl-sim: the bot stopped after %zu of %d rounds (frame budget spent)\n", played,
                     sim.rounds);
        return 1;
    }
    return 0;
}

}  // namespace

// Exit codes: 2 for options that cannot be used, 1 for a run that failed, 0 otherwise. Options are
// checked before the world is made.
int main(int argc, char** argv) {
    // Nothing here draws: textures, meshes and fonts keep no pixels or vertices.
    engine::SetDrawDataKept(false);
    std::string error;
    std::vector<char*> rest;
    SimOptions sim;
    if (!ParseSimOptions(argc, argv, rest, sim, error)) {
        std::fprintf(stderr, "gumbrawl-sim: %s\n%s%s\n", error.c_str(), kSimUsage, gumbrawl::GameOptionsUsage());
        return 2;
    }
    // Answered before the game's parser runs, so a bad game option does not hide the help.
    if (sim.help) {
        std::printf("%sgame options:\n%s", kSimUsage, gumbrawl::GameOptionsHelp());
        return 0;
    }
    // rest has no null pointer after its last entry, unlike argv, so the count alone marks its
    // end.
    auto options = gumbrawl::ParseGameOptions(static_cast<int>(rest.size()), rest.data(), error);
    if (!options) {
        std::fprintf(stderr, "gumbrawl-sim: %s\n%s%s\n", error.c_str(), kSimUsage, gumbrawl::GameOptionsUsage());
        return 2;
    }
    if (options->version) {
        std::printf("gumbrawl-sim %s\nassets %s\n", gumbrawl::GameVersion(), gumbrawl::GameAssetsFolder().c_str());
        return 0;
    }
    if (options->screenshot) {
        std::fprintf(stderr, "gumbrawl-sim: screenshots need the window game (gumbrawl --screenshot)\n");
        return 2;
    }
    if (options->record && sim.level) {
        std::fprintf(stderr, "gumbrawl-sim: --record keeps input only, and --level starts rounds without it\n");
        return 2;
    }
    // --replay: the recording's seed, screen, step, save and settings, on a data folder of its own.
    std::unique_ptr<gumbrawl::ReplayPlayer> player;
    // Open and PrepareOptions share one error path. The options that come back replace the parsed
    // ones, so everything below uses the replay's.
    if (options->replay) {
        player = gumbrawl::ReplayPlayer::Open(*options->replay, error, options->record.has_value());
        if (player) options = player->PrepareOptions(*options, error);
        if (!player || !options) {
            std::fprintf(stderr, "gumbrawl-sim: %s\n", error.c_str());
            return 2;
        }
    }
    // A designer's run never plays on the player's own save: without a folder
    // named, a fresh one under the system's temporary folder, gone at exit.
    std::optional<engine::TemporaryFolder> scratch;
    if (!player && !options->dataDir && !std::getenv("GUMBRAWL_DATA_DIR")) {
        // The folder object lives outside the try block and the world inside it, so the world is
        // gone before the folder is removed, also after an exception.
        scratch.emplace("gumbrawl-sim");
        if (scratch->path().empty()) {
            std::fprintf(stderr, "gumbrawl-sim: cannot make a temporary data folder: %s\n", scratch->error().c_str());
            return 1;
        }
        options->dataDir = scratch->path();
        // On stderr, so stdout keeps only the results.
        std::fprintf(stderr, "gumbrawl-sim: no --data-dir: playing in a fresh temporary folder %s (removed at exit)\n",
                     scratch->path().c_str());
    }
    try {
        // Declared before the clock and the recording, so it is destroyed after them; the clock
        // reads its time through a reference.
        engine::World world;
        // Chest timers read the wall clock: here it follows the simulated time
        // from a fixed start (2026-01-01 UTC), so a seed gives the same run.
        const auto simClock = engine::Clock::Following(engine::SystemTimePoint(std::chrono::seconds(1767225600)),
                                                       [&world] { return world.unscaledTime(); });
        // Installed before BootGame, so the boot already runs on simulated time.
        const engine::ScopedClockSource clock(simClock);
        // Declared out here because the callback below fills it, possibly in the middle of RunBot,
        // and it is written only after the run.
        std::unique_ptr<gumbrawl::ReplayRecording> recording;
        // One game per data folder: a second copy is told, and plays without saving.
        if (options->dataDir) engine::SetPersistentDataPathOverride(*options->dataDir);
        // Must follow the folder override, so that the claim is for the chosen folder. An empty
        // string means it was claimed; otherwise the run still goes on.
        if (const std::string busy = engine::ClaimPersistentDataFolder(); !busy.empty())
            std::fprintf(stderr, "gumbrawl-sim: %s; this copy plays without saving\n", busy.c_str());
        gumbrawl::BootGame(world, *options);
        // The watcher is set after the boot, so state changes during the boot print no line.
        if (options->logStates)
            gumbrawl::WatchGameStates([](const char* state) {
                std::printf("state %s\n", state);
                std::fflush(stdout);
            });
        if (player) return PlayReplay(world, *player, *options);
        // A callback, because a bot run must first put its profile into the save; only then may
        // the recording start.
        auto startRecording = [&] {
            if (options->record) recording = StartRecording(world, *options, simClock);
        };
        if (sim.bot) {
            const int code = RunBot(world, *options, sim, startRecording);
            // A failed write turns any bot result into 1. If the bot stopped before recording
            // began, the pointer is null and its own code stands.
            return WriteRecording(recording.get(), *options) ? code : 1;
        }
        startRecording();
        // A negative count means no limit was given, which here becomes 600 frames: 10 s of game
        // time at a step of 1/60 s. A count of 0 steps no frame.
        const int frames = options->frames < 0 ? 600 : options->frames;
        for (int i = 0; i < frames; ++i) world.Step(options->dt);
        if (!WriteRecording(recording.get(), *options)) return 1;
    } catch (const std::exception& e) {
        // An exception skips the writing of the recording, so no file is written for that run.
        std::fprintf(stderr, "gumbrawl-sim: %s\n", e.what());
        return 1;
    }
    // Reached only by a plain run; replays and bot runs have returned their own codes above.
    return 0;
}

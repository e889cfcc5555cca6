/*
 * Turns the command line into GameOptions and starts the game or the unit showcase in a world.
 * Parsing only fills the options; BootGame and BootShowcase apply them. Both go through
 * RegisterGame, which chooses the assets folder and registers the content once per process, before
 * the ramp settings are initialized and a scene is loaded. The state functions at the end let a
 * caller outside the game follow its GamestateController.
 */
#include "game/GameEntry.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ProgramFolder.h"
#include "engine/render/RenderService.h"
#include "engine/scene/SceneManager.h"
#include "game/content/BoardContent.h"
#include "game/content/BootScene.h"
#include "game/content/LaneContent.h"
#include "game/content/LevelSettingScene.h"
#include "game/content/MainMenuScene.h"
#include "game/content/ShowcaseScene.h"
#include "game/core/Texts.h"
#include "game/flow/GamestateController.h"
#include "game/ui/LanguageSetting.h"
#include "libs/ramp_shading/RampRenderSettings.h"

namespace gumbrawl {

namespace {

// The number must be the whole text: "12x" stops at the x and fails, as do an empty text, a
// leading space and a value too large for T. An unsigned T also refuses a minus sign. After a
// failure out may still have been written, as with the 12 of "12x", so callers must not use it.
template <class T> bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

// A frame is drawn while the world draws with GL, or keeps its headless draw
// statistics. Asked, it makes no service: the order services join the frame
// in stays as it was.
void DrawnWhileRendering(engine::World& world) {
    world.frameDrawn = [&world] {
        // FindService may return null, which counts as nothing drawn. The world is captured by
        // reference, which holds because the lambda is stored in that same world.
        const auto* render = world.FindService<engine::RenderService>();
        return render && (render->recordHeadlessStats || render->gpuActive());
    };
}

}  // namespace

// Options are named in three places: here, in GameOptionsHelp and in ParseGameOptions. A new one
// has to be added to all of them.
const char* GameOptionsUsage() {
    return "options: --data-dir DIR  --seed N  --frames N  --dt SECONDS  --log-states  --screenshot FILE.png"
           "  --size WxH  --lang CODE  --showcase  --record FILE  --replay FILE  --help  --version";
}

const char* GameOptionsHelp() {
    return "  --data-dir DIR        where the save, settings and analytics live (also GUMBRAWL_DATA_DIR)\n"
           "  --seed N              seeds the game's random numbers (a seed gives the same run)\n"
           "  --frames N            stops after N frames\n"
           "  --dt SECONDS          the step of a headless or screenshot frame (default 1/60); the\n"
           "                        window game given it steps every frame by it (runs repeat)\n"
           "  --log-states          prints each change of the game's state\n"
           "  --screenshot FILE.png renders the frames hidden and writes the last one\n"
           "  --size WxH            the window size (default 540x960)\n"
           "  --lang CODE           the texts' language for this run: en, es, de, ru, or qps (the\n"
           "                        pseudo-language); else the one chosen in the settings, else the system's\n"
           "  --showcase            the unit classes in every colour instead of the game\n"
           "  --record FILE         records the session (input, start save, seed) into a replay\n"
           "  --replay FILE         plays a replay back and says whether its outcome matches; with\n"
           "                        --record (gumbrawl-sim), records its input anew on this version\n"
           "  --help, -h            prints this and stops\n"
           "  --version             prints the version and the assets folder, and stops\n";
}

const char* GameVersion() { return GUMBRAWL_VERSION; }

// Settles the asset database's root and returns it. A non-empty GUMBRAWL_ASSETS_DIR leaves the
// root as the database has it; otherwise the folder placed relative to the program is used if it
// exists. Repeated calls come to the same result while the environment and folders stay the same.
std::filesystem::path GameAssetsFolder() {
    auto& db = engine::AssetDatabase::Get();
    if (const char* dir = std::getenv("GUMBRAWL_ASSETS_DIR"); dir && *dir) return db.root();
    const std::filesystem::path program = engine::ProgramFolder();
    if (program.empty()) return db.root();  // never a path relative to the working folder
    const auto installed = (program / GUMBRAWL_ASSETS_FROM_PROGRAM).lexically_normal();
    std::error_code ec;
    // The error_code form does not throw: a folder that cannot be examined counts as absent, and
    // the old root stays.
    if (std::filesystem::is_directory(installed, ec)) db.SetRoot(installed);
    return db.root();
}

// Stops at the first bad argument, returning nothing and a message in error; on success error is
// left untouched. When an option is repeated, the last one counts. Help and version only set
// flags, so a bad argument after them still fails the parse.
std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string& error) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. It is taken as it stands, even with leading dashes: "--seed --help" fails with
        // the message about a whole number.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = std::filesystem::path(v);
        } else if (arg == "--seed") {
            const char* v = value("a number");
            uint64_t seed = 0;
            if (!v || !ParseNumber(v, seed)) {
                // When v is null, value() has already written its message about the absent
                // argument, which must not be replaced.
                if (v) error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (arg == "--frames") {
            const char* v = value("a number");
            if (!v || !ParseNumber(v, o.frames) || o.frames < 0) {
                if (v) error = "--frames needs a whole number of 0 or more";
                return std::nullopt;
            }
        } else if (arg == "--dt") {
            const char* v = value("seconds");
            if (!v) return std::nullopt;
            char* end = nullptr;
            o.dt = std::strtof(v, &end);
            // The test on end refuses trailing text such as "0.1s". Writing the lower bound as a
            // negated comparison also refuses NaN, which fails every comparison; an empty text
            // reads as 0 and is refused too.
            if (*end != '\0' || !(o.dt > 0.0f) || o.dt > 1.0f) {
                error = "--dt needs seconds above 0 and at most 1";
                return std::nullopt;
            }
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--showcase") {
            o.showcase = true;
        } else if (arg == "--log-states") {
            o.logStates = true;
        } else if (arg == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return std::nullopt;
            o.screenshot = std::filesystem::path(v);
        } else if (arg == "--record" || arg == "--replay") {
            const char* v = value("a replay file");
            if (!v) return std::nullopt;
            (arg == "--record" ? o.record : o.replay) = std::filesystem::path(v);
        } else if (arg == "--size") {
            const char* v = value("WxH");
            if (!v) return std::nullopt;
            // Both numbers must be read: "540" alone yields one and is refused. The limits
            // themselves, 64 and 8192, are allowed.
            if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64 || o.width > 8192 ||
                o.height > 8192) {
                error = "--size needs WxH, for example 540x960";
                return std::nullopt;
            }
        } else if (arg == "--lang") {
            const char* v = value("a language code");
            if (!v) return std::nullopt;
            // Only bare codes pass. A locale form such as "de_DE" is refused here because of its
            // separator, whatever LanguageFromCode makes of it.
            if (!LanguageFromCode(v) || std::string_view(v).find_first_of("_-.@") != std::string_view::npos) {
                error = std::string("--lang needs en, es, de, ru or qps, not '") + v + "'";
                return std::nullopt;
            }
            o.language = v;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return o;
}

void RegisterGame() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, so a second call returns at once, even one made during registration.
    registered = true;
    // Called for its effect on the database's root, which has to be settled before content is
    // registered.
    GameAssetsFolder();
    auto& db = engine::AssetDatabase::Get();
    RegisterMainMenuScene(db);
    RegisterBoardContent(db);
    RegisterLaneContent(db);
    RegisterLevelSettingScenes(db);
    RegisterShowcaseScene(db);
    // The toon look's lighting: the studio's ramp settings asset, which every
    // ramp-shaded material reads once it is pushed into the shader globals.
    db.Register<Tovik::RampShading::RampRenderSettings>(
        Tovik::RampShading::RampRenderSettings::AssetName,
        std::make_shared<const Tovik::RampShading::RampRenderSettings>());
}

// The order matters: the data folder is set before the language is chosen, since the saved
// settings live there, and the seed is set before anything is built, so random draws made while
// building repeat as well.
void BootGame(engine::World& world, const GameOptions& options) {
    if (options.dataDir) engine::SetPersistentDataPathOverride(*options.dataDir);
    if (options.seed) engine::Random::InitState(*options.seed);
    RegisterGame();
    // Before the interface is built: its labels are made in this language.
    std::optional<Language> commandLine;
    // Without --lang this stays empty, and Choose falls back to the saved setting or the system's
    // language.
    if (!options.language.empty()) commandLine = LanguageFromCode(options.language);
    texts::Use(language_setting::Choose(commandLine));
    Tovik::RampShading::RampRenderSettings::InitializeOnGameStart();
    DrawnWhileRendering(world);
    BuildBootScene(world);
}

// Applies only the seed; the data folder and language options have no effect on this path.
void BootShowcase(engine::World& world, const GameOptions& options) {
    if (options.seed) engine::Random::InitState(*options.seed);
    RegisterGame();
    Tovik::RampShading::RampRenderSettings::InitializeOnGameStart();
    DrawnWhileRendering(world);
    // The load is started and not waited for, so the scene may not be there yet when this returns.
    engine::SceneManager::LoadSceneAsync({kShowcaseSceneName}).Forget();
}

// Gives the name of the Invalid state while there is no controller, so it can be called before the
// game has started.
const char* CurrentGameStateName() {
    const auto* states = GamestateController::Instance();
    return ToString(states ? states->CurrentGameSceneState() : GameSceneState::Invalid);
}

void WatchGameStates(std::function<void(const char* state)> watcher) {
    // Without a controller the watcher is dropped, not kept for later, so call this once the
    // controller exists. It hears of changes from then on; the state at the time of the call comes
    // from CurrentGameStateName.
    if (auto* states = GamestateController::Instance())
        states->OnStateChanged.Add([watcher = std::move(watcher)](GameSceneState s) { watcher(ToString(s)); });
}

}  // namespace gumbrawl

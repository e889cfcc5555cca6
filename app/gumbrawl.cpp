// gumbrawl: the game in a window.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/inspector/Inspector.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FrameTimeReport.h"
#include "engine/render/FrameDamage.h"
#include "engine/window/WindowBackend.h"
#include "engine/window/WindowLoop.h"
#include "game/GameEntry.h"

namespace {

// Options only the window program has; the rest go to the game's parser.
struct WindowFlags {
    bool gles = false;             // --gles or GUMBRAWL_GLES=1: an OpenGL ES 3.0 context
    bool status = false;           // --status: the status line from the start (F3 toggles it)
    bool inspector = false;        // --inspector: the developer inspector from the start (F12 toggles it)
    int msaa = engine::kMsaaAuto;  // --msaa N: the scene's multisampling (0 off)
    bool bot = false;              // --bot: the demo mode, the bot plays in the window
    int rounds = 1;                // --rounds N: the demo's rounds, then the window closes
    bool fpsReport = false;        // --fps-report: frame-time percentiles and fps at exit
    bool fixedStep = false;        // --dt given: every frame steps that (a run that repeats exactly)
    std::string error;             // a window option given wrongly
};
constexpr const char* kWindowUsage =
    "window options: --gles  --status  --inspector  --msaa auto|N  --bot  --rounds N  --fps-report";
constexpr const char* kWindowHelp =
    "  --gles                an OpenGL ES 3.0 context (also GUMBRAWL_GLES=1)\n"
    "  --status              shows the status line from the start (F3 toggles it)\n"
    "  --inspector           shows the developer inspector from the start (F12 toggles it)\n"
    "  --msaa auto|N         the 3-D scene's multisampling: 0 (off), 2, 4 or 8 samples; auto\n"
    "                        (default) is 4 on a GPU and off on software GL, where it costs\n"
    "                        a fifth of the frame rate\n"
    "  --bot                 demo mode: the bot plays in the window (one line per round)\n"
    "  --rounds N            the demo's rounds (default 1); the window closes after the last\n"
    "  --fps-report          prints the frame count, fps and frame-time percentiles at exit\n"
    "Replays: F9 writes the session so far (the black box, also written on a crash) beside the\n"
    "save; with --replay, Space pauses, Right steps a frame, + and - change the speed\n"
    "Log level: GUMBRAWL_LOG_LEVEL=trace|debug|info|warning|error|critical|off\n";

WindowFlags TakeWindowFlags(int& argc, char** argv) {
    WindowFlags flags;
    flags.gles = engine::WindowBackend::ApiFromEnvironment() == engine::GlApi::Es;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gles") == 0) flags.gles = true;
        else if (std::strcmp(argv[i], "--status") == 0) flags.status = true;
        else if (std::strcmp(argv[i], "--inspector") == 0) flags.inspector = true;
        else if (std::strcmp(argv[i], "--msaa") == 0) {
            const char* value = i + 1 < argc ? argv[++i] : "";
            const std::string_view v(value);
            if (v == "auto") flags.msaa = engine::kMsaaAuto;
            else if (v == "0" || v == "2" || v == "4" || v == "8") flags.msaa = v[0] - '0';
            else flags.error = std::string("--msaa needs auto, 0, 2, 4 or 8, not '") + value + "'";
        } else if (std::strcmp(argv[i], "--bot") == 0) flags.bot = true;
        else if (std::strcmp(argv[i], "--fps-report") == 0) flags.fpsReport = true;
        else if (std::strcmp(argv[i], "--rounds") == 0) {
            const char* value = i + 1 < argc ? argv[++i] : "";
            char* end = nullptr;
            const long n = std::strtol(value, &end, 10);
            if (*value && *end == '\0' && n >= 1 && n <= 100000) flags.rounds = int(n), flags.bot = true;
            else flags.error = std::string("--rounds needs a whole number from 1 to 100000, not '") + value + "'";
        } else {
            if (std::strcmp(argv[i], "--dt") == 0) flags.fixedStep = true;  // the game's parser reads its value
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return flags;
}

#ifdef __EMSCRIPTEN__
constexpr auto kBuildPolicy = std::launch::deferred;  // no threads in the browser: built in get()
#else
constexpr auto kBuildPolicy = std::launch::async;
#endif

// What a run of the window game holds, closed in reverse order: the replay,
// the bot and the inspector first, the world, then the window (made after the world).
struct WindowGame {
    std::optional<engine::WindowBackend> window;
    engine::World world;
    std::optional<engine::Inspector> inspector;
    std::unique_ptr<gumbrawl::BotPlayer> bot;
    engine::FrameTimeReport frameTimes;
    std::unique_ptr<gumbrawl::ReplayRecording> recording;  // --record, and the black box of every session
    std::unique_ptr<gumbrawl::ReplayPlayer> player;        // --replay
    int replaySpeed = 1;                                   // frames stepped per frame shown
};

constexpr const char* kReplayKeys =
    "replay keys: Space pauses, Right steps a frame while paused, + and - change the speed (1x to 8x)";

// --replay: the recording's step each frame, its input over the window's, and
// the keys that pause, step and speed it up; the window closes at its end.
void PlayReplayInWindow(WindowGame& game, engine::WindowLoopOptions& loop) {
    gumbrawl::ReplayPlayer& player = *game.player;
    player.Begin(game.world);
    loop.frameStep = [&player] { return player.NextStep(); };
    loop.beforeStep = [&game] {
        // Faster: the extra steps are not drawn, so none waits for the display.
        for (int i = 1; i < game.replaySpeed && !game.player->Finished() && !game.world.held(); ++i) {
            game.world.Service<engine::FrameDamage>().HoldBackNextFrame();
            game.world.Step(game.player->NextStep());
        }
        char status[96];
        std::snprintf(status, sizeof status, "Gumbrawl - replay frame %lld of %lld, %dx%s",
                      static_cast<long long>(game.player->Frame()), static_cast<long long>(game.player->Frames()),
                      game.replaySpeed, game.world.held() ? ", paused" : "");
        game.window->SetStatusLine(status);
    };
    game.window->SetStatusVisible(true);
    loop.finished = [&player] { return player.Finished(); };
    game.window->SetProgramKeys([&game](const char* key) {
        const std::string_view k(key);
        engine::World& world = game.world;
        if (k == "Space") world.SetHeld(!world.held());
        else if (k == "Right" && world.held()) world.StepHeld(1);
        else if (k == "=" || k == "+" || k == "Keypad +") game.replaySpeed = std::min(game.replaySpeed * 2, 8);
        else if (k == "-" || k == "Keypad -") game.replaySpeed = std::max(game.replaySpeed / 2, 1);
        else return false;
        return true;
    });
    std::printf("%s\n", kReplayKeys);
    std::fflush(stdout);
}

// Every session keeps its input (the black box: F9 writes it, a crash too);
// --record also writes it to a file at the end.
void RecordInWindow(WindowGame& game, const gumbrawl::GameOptions& options, bool fixedStep) {
    gumbrawl::ReplayRecording::Settings settings;
    if (fixedStep) settings.fixedStep = options.dt;
    settings.blackBox = true;
    game.recording = gumbrawl::ReplayRecording::Start(game.world, options, settings);
    game.window->SetProgramKeys([&game](const char* key) {
        if (std::string_view(key) != "F9") return false;
        std::string error;
        if (const auto file = game.recording->WriteBlackBox(error)) std::printf("black box %s\n", file->c_str());
        else std::fprintf(stderr, "gumbrawl: %s\n", error.c_str());
        std::fflush(stdout);
        return true;
    });
}

}  // namespace

int main(int argc, char** argv) {
    const WindowFlags flags = TakeWindowFlags(argc, argv);
    if (!flags.error.empty()) {
        std::fprintf(stderr, "gumbrawl: %s\n%s\n", flags.error.c_str(), kWindowUsage);
        return 2;
    }
    std::string error;
    auto options = gumbrawl::ParseGameOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "gumbrawl: %s\n%s\n%s\n", error.c_str(), gumbrawl::GameOptionsUsage(), kWindowUsage);
        return 2;
    }
    if (options->help) {
        std::printf("usage: gumbrawl [options]\nGumbrawl in a window.\n\n%s%s", gumbrawl::GameOptionsHelp(),
                    kWindowHelp);
        return 0;
    }
    if (options->version) {
        std::printf("gumbrawl %s\nassets %s\n", gumbrawl::GameVersion(), gumbrawl::GameAssetsFolder().c_str());
        return 0;
    }
    if (options->replay && (flags.bot || options->record)) {
        std::fprintf(stderr, "gumbrawl: --replay plays the recorded input; it goes with neither --bot nor --record\n");
        return 2;
    }
    auto game = std::make_shared<WindowGame>();
    if (options->replay) {
        game->player = gumbrawl::ReplayPlayer::Open(*options->replay, error);
        if (game->player) options = game->player->PrepareOptions(*options, error);
        if (!game->player || !options) {
            std::fprintf(stderr, "gumbrawl: %s\n", error.c_str());
            return 2;
        }
    }
    if (!engine::WindowBackend::DisplayAvailable()) {
        std::fprintf(stderr,
                     "gumbrawl: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run headless with "
                     "gumbrawl-sim --log-states, or render off-screen with SDL_VIDEODRIVER=offscreen\n");
        return 1;
    }
    try {
        engine::WindowOptions windowOptions;
        windowOptions.width = options->width;
        windowOptions.height = options->height;
        windowOptions.hidden = options->screenshot.has_value();
        windowOptions.api = flags.gles ? engine::GlApi::Es : engine::GlApi::Desktop;
        windowOptions.showStatus = flags.status;
        windowOptions.msaaSamples = flags.msaa;
        // On the heap, held by the loop's end: in the browser the frames run after main has returned.
        engine::World& world = game->world;
        world.SetScreenSize(options->width, options->height);  // the drawable's own once the window is attached
        world.Service<engine::AudioSystem>().OpenDevice();
        world.Service<engine::Haptics>().OpenDevice();
        // One game per data folder: a second copy is told, and plays without saving.
        if (options->dataDir) engine::SetPersistentDataPathOverride(*options->dataDir);
        if (!options->showcase)
            if (const std::string busy = engine::ClaimPersistentDataFolder(); !busy.empty())
                std::fprintf(stderr, "gumbrawl: %s; this copy plays without saving\n", busy.c_str());
        // The game is built on a second thread while the window and its GL
        // context are made (the driver's loading is most of a start): the
        // building touches only the world, which this thread leaves alone
        // until it is done. Errors in it come out of get().
        auto built = std::async(kBuildPolicy, [&world, &options] {
            if (options->showcase) gumbrawl::BootShowcase(world, *options);
            else gumbrawl::BootGame(world, *options);
        });
        game->window.emplace(windowOptions);
        built.get();
        engine::WindowBackend& window = *game->window;
        window.Attach(world);
        game->inspector.emplace(window, world);  // F12
        if (flags.inspector) game->inspector->SetOpen(true);
        if (options->showcase) {
            // The unit showcase (look reviews and screenshots) instead of the game.
            window.SetStatusLine("Gumbrawl - unit showcase");
        } else {
            auto showState = [&window](const char* state) {
                window.SetStatusLine(std::string("Gumbrawl - state ") + state);
            };
            showState(gumbrawl::CurrentGameStateName());
            // --log-states prints each change, as gumbrawl-sim does.
            gumbrawl::WatchGameStates([showState, logStates = options->logStates](const char* state) {
                showState(state);
                if (logStates) {
                    std::printf("state %s\n", state);
                    std::fflush(stdout);
                }
            });
        }

        engine::WindowLoopOptions loop;
        loop.frames = options->frames;
        loop.screenshot = options->screenshot;
        loop.fixedDt = options->dt;
        loop.fixedStep = flags.fixedStep;
        if (flags.bot && !options->showcase) {
            gumbrawl::BotRunOptions demo;
            demo.rounds = flags.rounds;
            demo.onRoundEnded = [](const gumbrawl::BotRoundResult& r) {
                std::printf("round %d level %d %s %.1f\n", r.round, r.level, r.victory ? "victory" : "defeat",
                            r.gameSeconds);
                std::fflush(stdout);
            };
            game->bot = gumbrawl::BotPlayer::Start(world, *options, demo, error);
            if (!game->bot) {
                std::fprintf(stderr, "gumbrawl: %s\n", error.c_str());
                return 2;
            }
            gumbrawl::BotPlayer& bot = *game->bot;
            loop.beforeStep = [&bot] { bot.BeforeStep(); };
            loop.finished = [&bot] { return bot.Done(); };
        }
        if (game->player) PlayReplayInWindow(*game, loop);
        else if (!options->showcase) RecordInWindow(*game, *options, flags.fixedStep || options->screenshot);
        if (flags.fpsReport) loop.frameTimes = &game->frameTimes;
        return engine::RunWindowLoop(
            window, world, std::move(loop), [game, fpsReport = flags.fpsReport, record = options->record](bool ran) {
                if (fpsReport) std::printf("fps-report %s\n", game->frameTimes.Line().c_str());
                int code = ran ? 0 : 1;
                std::string error;
                if (game->player) {
                    const gumbrawl::ReplayVerdict verdict = game->player->Verdict();
                    std::printf("%s", verdict.text.c_str());
                    if (!verdict.ok() && game->player->Finished()) code = 1;
                } else if (record && game->recording) {
                    if (game->recording->Write(*record, error))
                        std::printf("recorded %lld frames into %s\n", static_cast<long long>(game->recording->Frames()),
                                    record->c_str());
                    else std::fprintf(stderr, "gumbrawl: %s\n", error.c_str()), code = 1;
                }
                std::fflush(stdout);
                return code;
            });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gumbrawl: %s\n", e.what());
        return 1;
    }
}

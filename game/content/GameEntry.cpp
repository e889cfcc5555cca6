#include "game/GameEntry.h"

#include <charconv>
#include <cstring>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/content/BoardContent.h"
#include "game/content/BootScene.h"
#include "game/content/LaneContent.h"
#include "game/content/LevelSettingScene.h"
#include "game/content/MainMenuScene.h"
#include "game/content/ShowcaseScene.h"

namespace gumbrawl {

namespace {

template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* GameOptionsUsage() {
    return "options: --data-dir DIR  --seed N  --frames N  --dt SECONDS  --log-states  --screenshot FILE.png"
           "  --size WxH  --showcase";
}

std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string& error) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
            if (!v || !ParseNumber(v, seed)) { if (v) error = "--seed needs a whole number"; return std::nullopt; }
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
            if (*end != '\0' || !(o.dt > 0.0f) || o.dt > 1.0f) {
                error = "--dt needs seconds above 0 and at most 1";
                return std::nullopt;
            }
        } else if (arg == "--showcase") {
            o.showcase = true;
        } else if (arg == "--log-states") {
            o.logStates = true;
        } else if (arg == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return std::nullopt;
            o.screenshot = std::filesystem::path(v);
        } else if (arg == "--size") {
            const char* v = value("WxH");
            if (!v) return std::nullopt;
            if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192) {
                error = "--size needs WxH, for example 540x960";
                return std::nullopt;
            }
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
    registered = true;
    auto& db = engine::AssetDatabase::Get();
    RegisterMainMenuScene(db);
    RegisterBoardContent(db);
    RegisterLaneContent(db);
    RegisterLevelSettingScenes(db);
    RegisterShowcaseScene(db);
}

void BootGame(engine::World& world, const GameOptions& options) {
    if (options.dataDir) engine::SetPersistentDataPathOverride(*options.dataDir);
    if (options.seed) engine::Random::InitState(*options.seed);
    RegisterGame();
    BuildBootScene(world);
}

}  // namespace gumbrawl

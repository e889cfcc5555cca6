#pragma once
// Rounds set up for the round benchmarks: the game booted from a scratch save
// whose level sequence starts at a given level (optionally drawn by a
// window), and the busy round (below).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/window/WindowBackend.h"
#include "game/GameEntry.h"
#include "game/content/SettingLayout.h"
#include "game/core/SaveController.h"
#include "game/core/SaveGame.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/LevelManager.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/LaneUnitGenerator.h"
#include "game/round/lanes/UnitBattler.h"
#include "support/BenchGame.h"

namespace bench_support {

inline constexpr float kRoundDt = 1.0f / 60.0f;

// A scratch data folder holding a new game whose level sequence starts at `level`.
inline std::filesystem::path Scratch(int level) {
    const auto dir = FreshBenchFolder("gumbrawl_round_bench");
    gumbrawl::SaveGame save = gumbrawl::SaveGame::NewGame();
    save.levelSequence = {level, (level + 1) % 12};
    std::ofstream(dir / "save") << save.ToJSON();
    return dir;
}

struct BootedGame {
    engine::World world;
    explicit BootedGame(int level, engine::WindowBackend* window = nullptr) {
        if (window) window->Attach(world);
        engine::SetConsoleLogLevel(engine::LogLevel::Off);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        gumbrawl::WinComboAdjuster::ResetForTests();
        gumbrawl::SaveController::_strSavepath.clear();
        gumbrawl::GameOptions options;
        options.dataDir = Scratch(level);
        options.seed = 11;
        gumbrawl::BootGame(world, options);
        if (auto* saves = gumbrawl::SaveController::Instance()) saves->syncToDisk = false;
    }
};

// The busy round: level 5 as a player starts it from the menu, its board
// kept full (every buy a real one), its own waves stopped so the count holds,
// and exactly `laneUnits` lasting fighters from the lineup spread over the
// three lanes, each side filling its own half in rows of five. After the
// warm-up (the fronts have met) every frame steps the same seeded battle.
struct BusyRound {
    BootedGame game;
    gumbrawl::GameWithBoardController* round = nullptr;
    int wanted = 0;

    explicit BusyRound(int laneUnits, engine::WindowBackend* window = nullptr) : game(4, window), wanted(laneUnits) {
        // From the main menu, as a player starts a round (the menu's scene goes when the level's comes).
        for (int i = 0; i < 60 * 10 && std::string_view(gumbrawl::CurrentGameStateName()) != "MainMenu"; ++i)
            game.world.Step(kRoundDt);
        gumbrawl::LevelManager::Instance()->ConinueFromSaved();
        round = gumbrawl::GameWithBoardController::Instance();
        for (int i = 0; i < 60 * 10 && !(round->Board() && round->Income() > 0); ++i) game.world.Step(kRoundDt);
        round->StopSpawns();
        gumbrawl::UnitGenerator::Instance()->PurgeGameUnits();
        SpawnFighters(laneUnits);
        round->SetPlayerHealth(1000000000);
        round->SetEnemyHealth(1000000000);
        KeepBoardFull();
        for (int i = 0; i < kWarmUpFrames; ++i) Step();  // the fronts meet
    }
    static constexpr int kWarmUpFrames = 60 * 6;

    void SpawnFighters(int count) {
        gumbrawl::UnitGenerator* generator = gumbrawl::UnitGenerator::Instance();
        gumbrawl::BoardController* board = round->Board();
        const int perSide = (count / 3 + 1) / 2;
        const int rows = (perSide + 4) / 5;
        const float rowStep = rows > 1 ? std::min(0.9f, 9.0f / float(rows - 1)) : 0.0f;
        for (int i = 0; i < count; ++i) {
            const int lane = i % 3, slot = i / 3;
            const bool player = slot % 2 == 0;
            const float dx = (float((slot / 2) % 5) - 2.0f) * 0.45f;
            const float dz = rowStep * float(slot / 10);
            const float z = player ? 2.0f + dz : gumbrawl::layout::kEnemySpawnZ - dz;
            auto data = std::make_shared<gumbrawl::UnitData>(*round->AvailableUnits()[size_t(slot % 5)]);
            data->unitStats.healthMax = 1000000;
            gumbrawl::UnitBattler* unit = gumbrawl::LaneUnitGenerator::SpawnLaneUnit(
                *generator, data, {gumbrawl::layout::kLaneX[lane] + dx, 0.0f, z});
            unit->Init();
            unit->SetLevel(3, true);
            unit->SetAllegiance(player ? gumbrawl::AllegianceType::PLAYER : gumbrawl::AllegianceType::ENEMY);
            unit->PlaceOnLane(board->lanes[size_t(lane)].Get());
        }
    }
    void KeepBoardFull() {
        while (!round->Board()->IsFull()) {
            round->SetMoney(1000.0f);
            if (!round->TryBuyRandomUnit()) break;
        }
    }
    void Step() {
        KeepBoardFull();
        game.world.Step(kRoundDt);
    }
    int LaneUnits() const {
        int onLanes = 0;
        for (const auto& lane : round->Board()->lanes) onLanes += int(lane->CurrentUnits().size());
        return onLanes;
    }
};

}  // namespace bench_support

#pragma once
// Rounds set up for the round benchmarks: the game booted from a scratch save
// whose level sequence starts at a given level (optionally drawn by a
// window), and the busy round: level 5 with its board kept full and its three
// lanes holding N lasting fighters a side each besides the level's own waves.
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

struct BusyRound {
    BootedGame game;
    gumbrawl::GameWithBoardController* round = nullptr;

    explicit BusyRound(int perSide, engine::WindowBackend* window = nullptr) : game(4, window) {
        // From the main menu, as a player starts a round (the menu's scene goes when the level's comes).
        for (int i = 0; i < 60 * 10 && std::string_view(gumbrawl::CurrentGameStateName()) != "MainMenu"; ++i)
            game.world.Step(kRoundDt);
        gumbrawl::LevelManager::Instance()->ConinueFromSaved();
        round = gumbrawl::GameWithBoardController::Instance();
        for (int i = 0; i < 60 * 10 && !(round->Board() && round->Income() > 0); ++i) game.world.Step(kRoundDt);
        gumbrawl::UnitGenerator* generator = gumbrawl::UnitGenerator::Instance();
        gumbrawl::BoardController* board = round->Board();
        // Fighters that last: perSide a side on each lane, spread along it.
        for (int lane = 0; lane < 3; ++lane)
            for (int k = 0; k < 2 * perSide; ++k) {
                const bool player = k % 2 == 0;
                auto data = std::make_shared<gumbrawl::UnitData>(*round->AvailableUnits()[size_t(k % 5)]);
                data->unitStats.healthMax = 1000000;
                const float z =
                    player ? 2.0f + 0.8f * float(k / 2) : gumbrawl::layout::kEnemySpawnZ - 0.8f * float(k / 2);
                gumbrawl::UnitBattler* unit = gumbrawl::LaneUnitGenerator::SpawnLaneUnit(
                    *generator, data, {gumbrawl::layout::kLaneX[lane], 0.0f, z});
                unit->Init();
                unit->SetLevel(3, true);
                unit->SetAllegiance(player ? gumbrawl::AllegianceType::PLAYER : gumbrawl::AllegianceType::ENEMY);
                unit->PlaceOnLane(board->lanes[size_t(lane)].Get());
            }
        round->SetPlayerHealth(1000000000);
        round->SetEnemyHealth(1000000000);
        KeepBoardFull();
        for (int i = 0; i < 60 * 6; ++i) Step();  // the fronts meet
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

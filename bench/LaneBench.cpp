// Cost of a whole headless frame of lane fighting: the real lanes (navmesh,
// lane-end triggers), the real melee units with their class models, animators
// and 0.2 s target searches, and the managers they reach wired as the boot
// scene wires them. n units are split over the three lanes, half player units
// walking up from the input cells and half enemies coming down from the spawn
// points; they are given health enough to keep fighting. After a 6 s warm-up
// (the fronts have met) each iteration steps one fixed second (60 frames of
// 1/60 s) of a fresh battle, with the round's main camera; "frame_us" is the
// mean frame, "us_per_unit" that over n. A run fails when the lanes do not hold
// n units through the window or when anything logs a warning or an error.
// Argument: unit count. The "WithLabels" variant also gives every unit its star
// label, as a round does; the plain one measures the lane logic alone; the
// "Scaling" one keeps the lane density fixed (below).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/content/BoardContent.h"
#include "game/content/BootScene.h"
#include "game/content/LaneContent.h"
#include "game/content/SettingLayout.h"
#include "game/content/UnitModels.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/SaveController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitUIStats.h"
#include "game/round/board/UnitsUIStatsAnchor.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/LaneUnitGenerator.h"
#include "game/round/lanes/UnitBattler.h"
#include "game/ui/SoundManager.h"
#include "support/PerfWindow.h"

namespace {

using namespace gumbrawl;

// Units a set of three lanes holds before its crowd packs tighter than a busy
// round's (the scaling benchmark adds sets beside each other past this).
constexpr int kUnitsPerLaneSet = 100;
constexpr float kLaneSetSpacing = 12.0f;  // metres between the middles of two sets

struct LaneBattle {
    engine::World world;
    std::vector<Lane*> lanes;
    UnitGenerator* generator = nullptr;
    std::shared_ptr<StarBonus> stars = std::make_shared<StarBonus>();

    // `sets` sets of three lanes side by side, the units dealt over them in turn.
    LaneBattle(int count, bool withLabels, int sets = 1) {
        engine::SetConsoleLogLevel(engine::LogLevel::Off);
        // The sound manager is there as in a round (strike and death sounds);
        // its settings go to a scratch folder and sound to a silent device.
        static const std::string scratch = [] {
            auto dir = std::filesystem::temp_directory_path() / "gumbrawl_lane_bench";
            std::filesystem::create_directories(dir);
            return dir.string();
        }();
        setenv("GUMBRAWL_DATA_DIR", scratch.c_str(), 1);
        SaveController::_strSavepath = (std::filesystem::path(scratch) / "save").string();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto& assets = engine::AssetDatabase::Get();
        RegisterUnitModels(assets);
        RegisterBoardContent(assets);
        RegisterLaneContent(assets);
        const GameData& shipped = BootGameData();

        world.BeginBuild();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->transform()->SetPosition(layout::kBoardCameraPosition);
        cam->transform()->LookAt(layout::kBoardCameraTarget);
        cam->AddComponent<engine::Camera>();
        // The managers a round's units reach, wired as the boot scene wires
        // them: the save (a unit reads its card level), the collection and the
        // round controller (each side's skin), the sound manager.
        auto* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<SaveController>()->syncToDisk = false;
        BuildCatalogue(managers->transform(), shipped, PaletteMaterialIds());
        BuildRoundController(managers->transform(), shipped, PaletteMaterialIds());
        managers->AddComponent<SoundManager>();
        generator = managers->AddComponent<UnitGenerator>();
        generator->rootForLaneUnits = engine::GameObject::Create("Lane Units");
        ConfigureLaneUnitGenerator(*generator, assets);
        if (!withLabels) {
            engine::TemplateRef melee = generator->_laneUnitBillets.at(UnitLaneBehaviourType::Melee);
            generator->_laneUnitBillets[UnitLaneBehaviourType::Melee] =
                std::make_shared<engine::Template>("melee_unlabelled", [melee](engine::Transform* parent) {
                    engine::GameObject* unit = melee->Build(parent);
                    if (auto* anchor = unit->GetComponentInChildren<UnitsUIStatsAnchor>())
                        anchor->_statsTemplate = nullptr;
                    return unit;
                });
        }
        for (int set = 0; set < sets; ++set) {
            auto* setting = engine::GameObject::Create("Setting " + std::to_string(set));
            for (Lane* lane : BuildLanes(setting->transform(), {nullptr, nullptr, nullptr})) lanes.push_back(lane);
            // Moved before it wakes: the navmesh bakes where the set stands.
            setting->transform()->SetPosition({kLaneSetSpacing * float(set), 0.0f, 0.0f});
        }
        world.EndBuild();

        auto data = std::make_shared<UnitData>();
        data->unitClass = UnitClass::Swords;
        data->unitStats.healthMax = 1000000;
        data->unitStats.attackDistance = 0.6f;
        data->unitStats.attackSpeed = 1.2f;
        data->unitStats.damageToUnits = 1;
        data->unitStats.damageSiege = 5;
        data->unitStats.movementSpeed = 3.0f;
        data->starBonus = stars;

        // Each side fills its own half of the lane in rows of five.
        const int laneCount = 3 * sets;
        const int perSide = (count / laneCount + 1) / 2;
        const int rows = (perSide + 4) / 5;
        const float rowStep = rows > 1 ? std::min(0.9f, 11.0f / float(rows - 1)) : 0.0f;
        for (int i = 0; i < count; ++i) {
            const int lane = i % laneCount, slot = i / laneCount;
            const float x = layout::kLaneX[lane % 3] + kLaneSetSpacing * float(lane / 3);
            const bool player = slot % 2 == 0;
            const float dx = (float((slot / 2) % 5) - 2.0f) * 0.45f;
            const float dz = rowStep * float(slot / 10);
            const glm::vec3 at =
                player ? glm::vec3(x + dx, 0.0f, 0.0f + dz) : glm::vec3(x + dx, 0.0f, layout::kEnemySpawnZ - dz);
            UnitBattler* unit = LaneUnitGenerator::SpawnLaneUnit(*generator, data, at);
            unit->Init();
            unit->SetLevel(1, true);
            unit->SetAllegiance(player ? AllegianceType::PLAYER : AllegianceType::ENEMY);
            unit->PlaceOnLane(lanes[size_t(lane)]);
        }
        for (int i = 0; i < 360; ++i) world.Step(1.0f / 60.0f);
    }
};

// Each iteration times the same window of a fresh battle: frames 361-420
// (the seventh second), so the figure does not drift with the run length as
// the battle evolves. Reported time is per frame.
constexpr int kWindowFrames = 60;

void RunBattle(benchmark::State& state, bool withLabels, int sets = 1) {
    const int count = static_cast<int>(state.range(0));
    engine::LogCapture log;
    int listed = 0, held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<LaneBattle>(count, withLabels, sets);
        listed = 0;
        for (Lane* lane : battle->lanes) listed += int(lane->CurrentUnits().size());
        state.ResumeTiming();
        {
            bench_support::PerfWindow profiled;
            for (int i = 0; i < kWindowFrames; ++i) battle->world.Step(1.0f / 60.0f);
        }
        state.PauseTiming();
        held = 0;
        for (Lane* lane : battle->lanes) held += int(lane->CurrentUnits().size());
        battle.reset();
        state.ResumeTiming();
    }
    for (const auto& line : log.Lines())
        if (line.level >= engine::LogLevel::Warning) {
            state.SkipWithError(("logged: " + line.text).c_str());
            return;
        }
    if (listed != count || held != count) {
        state.SkipWithError(("the lanes held " + std::to_string(listed) + " then " + std::to_string(held) +
                             " units, not " + std::to_string(count))
                                .c_str());
        return;
    }
    state.counters["units"] = listed;
    state.counters["frame_us"] = benchmark::Counter(double(state.iterations()) * kWindowFrames * 1e-6,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["us_per_unit"] = benchmark::Counter(double(state.iterations()) * kWindowFrames * count * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kWindowFrames * count);
}

void BM_LaneBattleStep(benchmark::State& state) { RunBattle(state, false); }
void BM_LaneBattleStepWithLabels(benchmark::State& state) { RunBattle(state, true); }
// The same battle at the lane density of BM_LaneBattleStep/100 whatever the
// count: one more set of three lanes for every kUnitsPerLaneSet units, so the
// figure shows how the frame grows with the count alone (three lanes hold
// about 300 units: past that a crowd squeezes fighters through to the far
// lane end, and the count is not kept).
void BM_LaneBattleScaling(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RunBattle(state, false, (count + kUnitsPerLaneSet - 1) / kUnitsPerLaneSet);
}

BENCHMARK(BM_LaneBattleStep)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(300)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaneBattleStepWithLabels)->Arg(30)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaneBattleScaling)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(600)
    ->Arg(1000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

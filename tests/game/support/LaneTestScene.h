/*
 * Builds a world in which lane units can be spawned and set against each other. The constructor
 * registers the content, creates the managers and the lanes inside one BeginBuild/EndBuild pair,
 * and then subscribes to the round controller's damage events, which fill three lists for a test
 * to read. A test takes a unit record from Data and hands it to Spawn with a lane, a side and a
 * point. The one star table `stars` goes both into the class metadata and into each record that
 * Data makes.
 */
#pragma once
// A small level setting for the lane tests: the three real lanes (navmesh,
// lane-end triggers, spawn points), the unit generator with the real lane
// unit and class models, a round controller that records the siege damage it
// is asked for, and a catalogue of one tunable class.
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/content/LaneContent.h"
#include "game/content/SettingLayout.h"
#include "game/content/UnitModels.h"
#include "game/core/BlorbCollectionController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/board/MergeCellDroppable.h"
#include "game/round/board/MergeVisual.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitDroppable.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/board/UnitUIStats.h"
#include "game/round/lanes/AIMelee.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/LaneUnitGenerator.h"
#include "game/round/lanes/UnitBattler.h"
#include "libs/world_dragndrop/WorldDraggable.h"
#include "support/TestWorld.h"

namespace lanes_test {

using namespace gumbrawl;

// Damage to units (10) and siege damage (7) differ, so a recorded amount shows which of the two
// was used.
inline UnitStats BaseStats() {
    UnitStats s;
    s.healthMax = 100;
    s.attackDistance = 1.6f;  // + agent radius 0.4 = reach 2.0
    s.attackSpeed = 1.0f;
    s.damageToUnits = 10;
    s.damageSiege = 7;
    s.movementSpeed = 3.0f;
    return s;
}

struct LaneScene {
    testing_support::TestWorld tw{1.0f / 60.0f};
    // The constructor fills these pointers. The scene does not own the objects behind them and
    // never deletes them.
    UnitGenerator* generator = nullptr;
    GameWithBoardController* round = nullptr;
    std::array<Lane*, 3> lanes{};
    std::shared_ptr<StarBonus> stars = std::make_shared<StarBonus>();
    std::shared_ptr<UnitMetadata> meta = std::make_shared<UnitMetadata>();

    std::vector<int> playerDamage;                          // PlayerTakeDamage
    // The unit is a plain pointer as passed by the event, so it is fit for comparing but must not
    // be followed once that unit may be destroyed.
    std::vector<std::pair<int, UnitBattler*>> enemyDamage;  // EnemyTakeDamage
    std::vector<std::pair<int, UnitBattler*>> expected;     // ExpectDamageEnemy

    // All three stay null without input cells, and BuildLanes is given the array either way.
    std::array<MergeCellDroppable*, 3> cells{};

    // With input cells: a board cell at each lane's input point, wired to its lane.
    explicit LaneScene(bool withInputCells = false) {
        auto& assets = engine::AssetDatabase::Get();
        RegisterUnitModels(assets);
        RegisterLaneContent(assets);
        // Star row i: health and damage grow with the level, siege damage too.
        for (int i = 0; i < GlobalConsts::unitMaxStar; ++i) {
            // Row 0 holds 1.0 and so leaves the base stats as they are; row 2 holds 3.0.
            stars->multiplier[size_t(i)].health = 1.0f + float(i);
            stars->multiplier[size_t(i)].damageToUnits = 1.0f + float(i);
            stars->multiplier[size_t(i)].damageSiege = 1.0f + float(i);
        }
        meta->unitClass = UnitClass::Swords;
        meta->behaviourType = UnitLaneBehaviourType::Melee;
        meta->model = "model_swords";
        meta->starMulti = stars;
        auto db = std::make_shared<UnitDatabase>();
        db->_data[UnitClass::Swords] = meta;
        db->_cardUpgradeCost = std::make_shared<ConfigCardUpgradeCost>();

        auto& w = tw.world();
        w.BeginBuild();
        auto* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<BlorbCollectionController>()->_dataBase = db;
        round = managers->AddComponent<GameWithBoardController>();
        generator = managers->AddComponent<UnitGenerator>();
        generator->rootForLaneUnits = engine::GameObject::Create("Lane Units");
        ConfigureLaneUnitGenerator(*generator, assets);
        auto* setting = engine::GameObject::Create("Setting");
        if (withInputCells)
            for (int i = 0; i < 3; ++i) {
                // The index picks both the input point and the array slot, so cells[i] belongs to
                // lane i.
                auto* cell = engine::GameObject::Create("Input Cell", setting->transform());
                cell->transform()->SetPosition(layout::LaneInputCell(i));
                cell->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
                cells[size_t(i)] = cell->AddComponent<MergeCellDroppable>();
            }
        // Must follow the loop above, or the lanes would be given null cells.
        lanes = BuildLanes(setting->transform(), cells);
        w.EndBuild();

        // The handlers capture `this`, so the scene has to stay where it was built for as long as
        // the controller can raise these events.
        round->OnPlayerDamageRequested.Add([this](int a) { playerDamage.push_back(a); });
        round->OnEnemyDamageRequested.Add([this](int a, UnitBattler* s) { enemyDamage.emplace_back(a, s); });
        round->OnEnemyDamageExpected.Add([this](int a, UnitBattler* s) { expected.emplace_back(a, s); });
    }

    // Each call makes a new record with its own copy of the stats. The constructor enters only
    // Swords in the database, so a record of another class gets no metadata from it.
    std::shared_ptr<const UnitData> Data(UnitStats stats = BaseStats(), UnitClass c = UnitClass::Swords) {
        auto d = std::make_shared<UnitData>();
        d->unitName = "Test unit";
        d->unitClass = c;
        d->unitStats = stats;
        d->starBonus = stars;
        return d;
    }

    // The lane's own creation steps, at a chosen point.
    UnitBattler* Spawn(Lane* lane, AllegianceType side, const std::shared_ptr<const UnitData>& data, glm::vec3 at,
                       int level = 1) {
        UnitBattler* unit = LaneUnitGenerator::SpawnLaneUnit(*generator, data, at);
        // Init comes before the setters, and the lane comes last, so the unit already has its
        // level and side when it is placed.
        unit->Init();
        unit->SetLevel(level, true);
        unit->SetAllegiance(side);
        unit->PlaceOnLane(lane);
        return unit;
    }

    Lane* Mid() const { return lanes[1]; }
    static glm::vec3 OnMid(float z) { return {layout::kLaneX[1], 0.0f, z}; }

    int Count(Lane* lane, AllegianceType side) const {
        int n = 0;
        // Entries can be empty, so each is tested before its side is read.
        for (const auto& u : lane->CurrentUnits())
            if (u && u->Allegiance() == side) ++n;
        return n;
    }
};

// Gives null when the unit's AI is of another kind or absent; the unit itself must not be null.
inline AIMelee* Melee(UnitBattler* unit) { return dynamic_cast<AIMelee*>(unit->AI()); }

// A fixed hit, for damaging a unit from outside a fight.
struct FixedHit : Tovik::HealthSystem::IDamaging {
    // Returned unchanged: no stats or star rows enter into it.
    float amount = 0;
    explicit FixedHit(float a) : amount(a) {}
    float Damage() const override { return amount; }
};

}  // namespace lanes_test

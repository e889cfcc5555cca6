#pragma once
// One of the three lanes: joins a board input cell to a strip of ground from
// the player's wall to the enemy's wall. Turns units dropped on the input cell
// into lane units, creates enemy units at its spawn point, and holds the list
// of units on it (the units add and remove themselves). Built by LaneContent.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/LaneName.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

struct UnitData;
class LaneEnd;
class UnitBattler;
class MergeCellDroppable;

class Lane : public engine::Behaviour {
public:
    Lane();

    // Editor fields, filled by the content builder.
    LaneName laneName = LaneName::Mid;
    engine::Ref<LaneEnd> enemyLaneEnd;          // player units head for it
    engine::Ref<LaneEnd> playerLaneEnd;         // enemy units head for it
    engine::Ref<MergeCellDroppable> inputCell;  // the board cell that takes units for this lane
    engine::Ref<engine::Transform> enemySpawnPoint;
    engine::Ref<engine::GameObject> finisherCamera;  // inactive except during the finish

    // Told of every unit this lane creates; starts with one listener that does nothing.
    engine::Event<UnitBattler*> OnUnitAppears;

    // Starts the drop routine: 0.1 s later the unit standing on the input
    // cell (if any) becomes a player lane unit of the same class and level.
    void CheckUnitDropped();
    // Creates an enemy unit at the spawn point with its rotation.
    void GenerateEnemyUnit(std::shared_ptr<const UnitData> unitData, int level);
    // Passes on to unit->LaneEndReached().
    void UnitReachedEnd(UnitBattler* unit);
    // Despawns the unit on the input cell and every unit of the lane.
    void Wipe();
    void SetFinisherCameraActive(bool state);

    // The live list (not a copy), both sides, in order of registration.
    // Only UnitBattler changes it (RegisterOnLane / UnregisterOnLane).
    std::vector<engine::Ref<UnitBattler>>& CurrentUnits() { return currentUnits; }
    const std::vector<engine::Ref<UnitBattler>>& CurrentUnits() const { return currentUnits; }
    glm::vec3 EnemyWallPoint() const;
    glm::vec3 PlayerWallPoint() const;

    std::vector<engine::Ref<UnitBattler>> currentUnits;

private:
    engine::Routine UnitDropRoutine();
    UnitBattler* GenerateUnit(std::shared_ptr<const UnitData> data, int level, AllegianceType allegiance);
};

}  // namespace gumbrawl

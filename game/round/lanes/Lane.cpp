/*
 * Creates the lane's units for both sides through GenerateUnit and clears them away again. A unit
 * dropped on the input cell is looked up after a short wait, its board object is despawned and a
 * player unit with the same data and level is built at the cell; enemy units go straight to
 * GenerateUnit. A new unit is initialised, levelled and given its side before it is placed on the
 * lane, and listeners hear of it last.
 */
#include "game/round/lanes/Lane.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/lanes/LaneEnd.h"
#include "game/round/lanes/LaneUnitGenerator.h"
#include "game/round/lanes/UnitBattler.h"

#include "game/round/board/MergeCellDroppable.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitOnBoard.h"

namespace gumbrawl {

Lane::Lane() {
    OnUnitAppears.Add([](UnitBattler*) {});
    // A crowded lane's units and their handlers: joining it allocates nothing.
    currentUnits.reserve(64);
    // One slot for each of the 64 units reserved above, plus the empty listener.
    OnUnitAppears.Reserve(64 + 1);
}

void Lane::CheckUnitDropped() { StartRoutine(UnitDropRoutine()); }

engine::Routine Lane::UnitDropRoutine() {
    co_await engine::WaitForSeconds(0.1f);
    // Everything is looked up after the wait, because the cell may have been emptied meanwhile; a
    // missing piece ends the routine quietly.
    MergeCellDroppable* cell = inputCell.Get();
    if (!cell) co_return;
    auto* draggable = dynamic_cast<UnitDraggable*>(cell->CurrentDraggable());
    if (!draggable) co_return;
    UnitOnBoard* board = draggable->UnitOnBoard();
    if (!board) co_return;
    // Data and level are taken out before the despawn, and the shared pointer keeps the data alive
    // for the new unit.
    std::shared_ptr<const gumbrawl::UnitData> data = board->UnitData();
    const int level = board->Level();
    if (UnitGenerator* generator = UnitGenerator::Instance()) generator->DespawnUnit(draggable->gameObject());
    GenerateUnit(std::move(data), level, AllegianceType::PLAYER);
}

void Lane::GenerateEnemyUnit(std::shared_ptr<const UnitData> unitData, int level) {
    GenerateUnit(std::move(unitData), level, AllegianceType::ENEMY);
}

UnitBattler* Lane::GenerateUnit(std::shared_ptr<const UnitData> data, int level, AllegianceType allegiance) {
    if (allegiance == AllegianceType::NEUTRAL) return nullptr;
    UnitGenerator* generator = UnitGenerator::Instance();
    if (!generator) {
        engine::LogWarning("Lane '{}': no unit generator to build a unit", gameObject()->name());
        return nullptr;
    }
    // Without an input cell or spawn point the unit appears at the world origin.
    glm::vec3 position{0.0f};
    if (allegiance == AllegianceType::PLAYER) {
        if (inputCell) position = inputCell->transform()->position();
    } else if (enemySpawnPoint) {
        position = enemySpawnPoint->position();
    }
    UnitBattler* unit = LaneUnitGenerator::SpawnLaneUnit(*generator, std::move(data), position);
    if (!unit) return nullptr;
    if (allegiance == AllegianceType::ENEMY && enemySpawnPoint)
        unit->transform()->SetRotation(enemySpawnPoint->rotation());
    unit->Init();
    unit->SetLevel(level, true);
    // The side has to be known before the unit joins the lane, since searches there choose targets
    // by allegiance.
    unit->SetAllegiance(allegiance);
    unit->PlaceOnLane(this);
    OnUnitAppears.Invoke(unit);
    return unit;
}

void Lane::UnitReachedEnd(UnitBattler* unit) {
    if (unit) unit->LaneEndReached();
}

void Lane::Wipe() {
    UnitGenerator* generator = UnitGenerator::Instance();
    if (!generator) return;
    if (MergeCellDroppable* cell = inputCell.Get())
        if (auto* standing = cell->CurrentDraggable()) generator->DespawnUnit(standing->gameObject());
    // Despawned units leave the list only when destroyed at the end of the frame.
    for (size_t i = currentUnits.size(); i-- > 0;)
        if (UnitBattler* unit = currentUnits[i].Get()) generator->DespawnUnit(unit->gameObject());
}

void Lane::SetFinisherCameraActive(bool state) {
    if (finisherCamera) finisherCamera->SetActive(state);
}

glm::vec3 Lane::EnemyWallPoint() const {
    // An unset lane end yields the world origin, which units would then take as their destination.
    return enemyLaneEnd ? enemyLaneEnd->transform()->position() : glm::vec3(0.0f);
}

glm::vec3 Lane::PlayerWallPoint() const {
    return playerLaneEnd ? playerLaneEnd->transform()->position() : glm::vec3(0.0f);
}

}  // namespace gumbrawl

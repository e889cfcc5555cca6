/*
 * Puts units on the merge board and takes them off again, and passes the round's events on to the
 * walls. Purchases and starting units both go through TryAddUnitToCell, which spawns with the
 * generator and then checks that the cell took the unit; removal goes back through the same
 * generator. The wall handlers are hooked and unhooked as a pair, guarded by isWallsInited.
 */
#include "game/round/BoardController.h"

#include "engine/core/Log.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/RoundControllerLinks.h"
#include "game/round/board/UnitColoring.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/lanes/Lane.h"

namespace gumbrawl {

// Looked up on first use and then kept. If there is no generator yet the result is null and the
// next call asks again, so callers check it.
UnitGenerator* BoardController::UnitGenetator() {
    if (!unitGenetator) unitGenetator = UnitGenerator::Instance();
    return unitGenetator.Get();
}

// Unset grid entries are skipped, not counted as empty. Null therefore means no usable cell is
// left, which is also what IsFull tests.
MergeCellDroppable* BoardController::GetFirstEmptyCell() const {
    return _cells.Find([](const engine::Ref<MergeCellDroppable>& c) { return c && c->IsEmpty(); }).Get();
}

bool BoardController::TrySpawnOnBoard(std::shared_ptr<const UnitData> unitData) {
    MergeCellDroppable* cell = GetFirstEmptyCell();
    if (!cell) return false;
    return TryAddUnitToCell(std::move(unitData), cell, false);
}

bool BoardController::TryAddUnitToCell(std::shared_ptr<const UnitData> unitToSpawn, MergeCellDroppable* toCell,
                                       bool forced) {
    if (!unitToSpawn || !toCell) return false;
    UnitGenerator* generator = UnitGenetator();
    if (!generator) return false;
    if (!toCell->IsAvailable()) {
        if (!forced) return false;
        // A cell can be unavailable without holding a unit. The spawn is then still tried, and the
        // LastDroppable check below decides whether it worked.
        if (auto* current = toCell->CurrentDraggable()) generator->DespawnUnit(current->gameObject());
    }
    engine::GameObject* unit = generator->SpawnBoardUnitToCell(unitToSpawn, toCell);
    if (!unit) return false;
    auto* draggable = unit->GetComponent<UnitDraggable>();
    if (!draggable || draggable->LastDroppable() != toCell) {
        // The cell would not take it (still occupied): no unit is left lying about.
        generator->DespawnUnit(unit);
        return false;
    }
    if (auto* onBoard = unit->GetComponent<UnitOnBoard>()) {
        const UnitMetadata* meta = BlorbCollectionController::Database().Find(unitToSpawn->GetUnitClass());
        // Reached only once the cell has accepted the unit. A class missing from the database is
        // still placed, with null star multipliers.
        onBoard->SetData(unitToSpawn, meta ? meta->starMulti : nullptr, true);
    }
    ColorUnitByAllegiance(unit, unitToSpawn, AllegianceType::PLAYER);
    return true;
}

void BoardController::SetBoardUnits(const TwoDimensionalArraylike<UnitGenerationData>& unitsToPlace) {
    // Clears the grid only: units in the lanes and the mine stay until WipeTheBoard.
    ClearBoard();
    const UnitDatabase& db = BlorbCollectionController::Database();
    for (int y = 0; y < GlobalConsts::boardSizeY; ++y) {
        for (int x = 0; x < GlobalConsts::boardSizeX; ++x) {
            const UnitGenerationData& g = unitsToPlace(x, y);
            const UnitData* u = MetaResourcesController::GetUnitBySlotColor(g.slotColor);
            if (!u) continue;
            const UnitMetadata* meta = db.Find(u->GetUnitClass());
            if (!meta) continue;
            const CardProgressData* progress = MetaResourcesController::CardProgress().Find(u->GetUnitClass());
            // The card level is used directly as an index into cardLevels, and a class without
            // progress uses entry 0. With three entries, level 2 picks the last one, while level 3
            // is logged and its cell stays empty.
            const int c = progress ? progress->level : 0;
            if (c < 0 || c >= static_cast<int>(meta->cardLevels.size())) {
                engine::LogError("starting unit at ({}, {}): card level {} of {} is not in its list", x, y, c,
                                 ToString(u->GetUnitClass()));
                continue;
            }
            const std::shared_ptr<const UnitData>& d = meta->cardLevels[static_cast<size_t>(c)];
            MergeCellDroppable* cell = _cells(x, y).Get();
            // Returns false for a null cell, so the cell is dereferenced only after a success. The
            // star level goes on afterwards, on top of the data just set there.
            if (TryAddUnitToCell(d, cell, true))
                if (auto* placed = cell->CurrentDraggable())
                    if (auto* onBoard = placed->GetComponent<UnitOnBoard>()) onBoard->SetLevel(g.starLevel);
        }
    }
    UnbreakWalls();
}

void BoardController::ClearBoard() {
    // The always-true predicate collects the whole grid, unset entries included; WipeCell skips
    // those.
    for (const auto& cell : _cells.FindAll([](const engine::Ref<MergeCellDroppable>&) { return true; }))
        WipeCell(cell.Get());
}

void BoardController::WipeCell(MergeCellDroppable* cell) {
    if (!cell || !cell->CurrentDraggable()) return;
    if (auto* generator = UnitGenetator()) generator->DespawnUnit(cell->CurrentDraggable()->gameObject());
}

void BoardController::WipeTheBoard() {
    ClearBoard();
    for (auto& lane : lanes)
        if (auto* l = lane.Get()) l->Wipe();
    WipeCell(mineCell.Get());
}

void BoardController::SpawnEnemy(LaneName lane, std::shared_ptr<const UnitData> unitData, int level) {
    // The lane's enum value is its index in the array: a value outside 0 to 2 throws, and the lane
    // reference must be set, as it isn't checked here.
    lanes.at(static_cast<size_t>(lane))->GenerateEnemyUnit(std::move(unitData), level);
}

void BoardController::MineUnitChanged() {
    MergeCellDroppable* mine = mineCell.Get();
    auto* unit = mine ? dynamic_cast<UnitDraggable*>(mine->CurrentDraggable()) : nullptr;
    UnitOnBoard* consumed = nullptr;
    if (unit) {
        consumed = unit->UnitOnBoard();
        // Unit and cell are separated before the round is told, so its handler doesn't find the
        // consumed unit still attached to the mine.
        unit->DetachFromDroppable();
        mine->Release();
    }
    // Read while the unit still exists, since it is despawned last. An empty mine reports an
    // income of 0.
    const int income = consumed ? consumed->Stats().income : 0;
    if (auto* round = GameWithBoardController::Instance()) round->MineUnitChanged(income);
    if (consumed)
        if (auto* generator = UnitGenetator()) generator->DespawnUnit(consumed);
}

void BoardController::SetMineWorking(bool state) {
    if (auto* mine = mineVisual.Get()) mine->SetWorking(state);
}

void BoardController::DeactivateLaneCameras() {
    for (auto& lane : lanes)
        if (auto* l = lane.Get()) l->SetFinisherCameraActive(false);
}

void BoardController::SingletonAwake() { RoundControllerLinks::Install(); }

void BoardController::Start() {
    // With isSelfInit off, the round's events don't reach the walls until InitWallAnimations is
    // called from elsewhere.
    if (isSelfInit) InitWallAnimations();
}

void BoardController::SingletonOnDestroy() { DeInitWallAnimations(); }

void BoardController::InitWallAnimations() {
    if (isWallsInited) return;
    auto* round = GameWithBoardController::Instance();
    if (!round) return;
    // Set only once a round was found, so a call made too early can be repeated, while a second
    // successful call can't hook the handlers twice.
    isWallsInited = true;
    round->OnPlayerHealthChanged.Add(this, &BoardController::WobblePlayerWall);
    round->OnEnemyHealthChanged.Add(this, &BoardController::WobbleEnemyWall);
    GameWithBoardController::OnDefeatImmediate.Add(this, &BoardController::SetPlayerWallBroken);
    GameWithBoardController::OnVictoryImmediate.Add(this, &BoardController::SetEnemyWallBroken);
}

void BoardController::DeInitWallAnimations() {
    if (!isWallsInited) return;
    isWallsInited = false;
    // The defeat and victory events belong to the class, not to a round instance, so they are
    // unhooked even when the round is already gone. The health events need the instance.
    GameWithBoardController::OnDefeatImmediate.Remove(this, &BoardController::SetPlayerWallBroken);
    GameWithBoardController::OnVictoryImmediate.Remove(this, &BoardController::SetEnemyWallBroken);
    if (auto* round = GameWithBoardController::Instance()) {
        round->OnPlayerHealthChanged.Remove(this, &BoardController::WobblePlayerWall);
        round->OnEnemyHealthChanged.Remove(this, &BoardController::WobbleEnemyWall);
    }
}

// Both values are ignored: whenever the event is raised the wall takes a hit, whatever the size or
// direction of the change.
void BoardController::WobblePlayerWall(int, int) {
    if (auto* wall = wallPlayer.Get()) wall->TakeAHit();
}

void BoardController::WobbleEnemyWall(int, int) {
    if (auto* wall = wallEnemy.Get()) wall->TakeAHit();
}

void BoardController::SetPlayerWallBroken() {
    if (auto* wall = wallPlayer.Get()) wall->SetBroken(true);
}

void BoardController::SetEnemyWallBroken() {
    if (auto* wall = wallEnemy.Get()) wall->SetBroken(true);
}

// A broken wall stays broken after a defeat or victory until this runs; SetBoardUnits ends with
// it, even when it placed no unit.
void BoardController::UnbreakWalls() {
    if (auto* wall = wallPlayer.Get()) wall->SetBroken(false);
    if (auto* wall = wallEnemy.Get()) wall->SetBroken(false);
}

}  // namespace gumbrawl

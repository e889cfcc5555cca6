/*
 * Resolves one board unit being dropped on another. IsMergable picks the path: matching units are
 * both despawned and a single unit of the next level is spawned in the receiver's cell, while a
 * pair that doesn't match goes to SwapUnits to exchange cells. It also draws a random definition
 * from the current round's lineup.
 */
#include "game/round/board/UnitsMergeManager.h"
#include "game/round/board/MergeVisual.h"

#include "engine/core/Random.h"
#include "game/core/BlorbCollectionController.h"
#include "game/round/board/RoundForBoard.h"
#include "game/round/board/UnitColoring.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/ui/HapticController.h"

namespace gumbrawl {

using Tovik::WorldDragndrop::WorldDroppable;

void UnitsMergeManager::InitToOthers() { unitGenetator = UnitGenerator::Instance(); }

UnitGenerator* UnitsMergeManager::Generator() {
    // Looked up again when the reference is empty, so a merge doesn't depend on Start having run.
    if (!unitGenetator) unitGenetator = UnitGenerator::Instance();
    return unitGenetator.Get();
}

void UnitsMergeManager::MergeOrSwapUnits(UnitDraggable* unitDragged, UnitDraggable* unitReciever) {
    if (!unitDragged || !unitReciever) return;
    UnitOnBoard* dragged = unitDragged->UnitOnBoard();
    if (!dragged || !dragged->IsMergable(unitReciever)) {
        SwapUnits(unitDragged, unitReciever);
        return;
    }
    // A matching pair at the top level is neither merged nor swapped; a pair one level below it
    // still merges.
    if (dragged->Level() > GlobalConsts::unitMaxStar - 1) return;
    UnitGenerator* generator = Generator();
    if (!generator) return;

    // Definition, level and cell are copied out first, because both units are despawned before the
    // new one is built from them.
    const std::shared_ptr<const UnitData> data = dragged->UnitData();
    const int level = dragged->Level();
    engine::Ref<WorldDroppable> cell(unitReciever->LastDroppable());

    // Despawning detaches each unit from its cell, which frees the receiver's cell for the merged
    // unit.
    generator->DespawnUnit(unitDragged->gameObject());
    generator->DespawnUnit(unitReciever->gameObject());

    engine::GameObject* merged = generator->SpawnBoardUnitToCell(data, cell.Get());
    if (auto* unit = merged ? merged->GetComponent<UnitOnBoard>() : nullptr) {
        // The definition's own star table, else the class's.
        std::shared_ptr<const StarBonus> stars = data->starBonus;
        if (!stars)
            if (const UnitMetadata* meta = BlorbCollectionController::Database().Find(data->GetUnitClass()))
                stars = meta->starMulti;
        unit->SetData(data, stars, true);
        // The spawned unit starts at level 1, so the level is set from the old pair: two units of
        // level 3 give one of level 4.
        unit->SetLevel(level + 1);
    }
    ColorUnitByAllegiance(merged, data, AllegianceType::PLAYER);
    if (auto* unit = merged ? merged->GetComponent<UnitOnBoard>() : nullptr)
        if (MergeVisual* visual = unit->Visual()) visual->Merged();  // the scene's merge effect
    HapticController::CauseHaptic(HapticTypes::Light);
}

void UnitsMergeManager::SwapUnits(UnitDraggable* unitDragged, UnitDraggable* unitReciever) {
    if (!unitDragged || !unitReciever) return;
    // Both cells are noted and both units detached before either is dropped, so neither arrives in
    // a cell the other still occupies.
    engine::Ref<WorldDroppable> draggedCell(unitDragged->LastDroppable());
    engine::Ref<WorldDroppable> recieverCell(unitReciever->LastDroppable());
    unitDragged->DetachFromDroppable();
    unitReciever->DetachFromDroppable();
    if (draggedCell) unitReciever->DropTo(draggedCell.Get());
    if (recieverCell) unitDragged->DropTo(recieverCell.Get());
}

std::shared_ptr<const UnitData> UnitsMergeManager::GetRandomAvailableUD() const {
    const RoundForBoard* round = RoundForBoard::Current();
    const std::vector<std::shared_ptr<const UnitData>>* units = round ? round->AvailableUnits() : nullptr;
    // No round or an empty lineup gives null, so the draw below has at least one entry to pick
    // from.
    if (!units || units->empty()) return nullptr;
    const int count = static_cast<int>(units->size());
    return (*units)[static_cast<size_t>(engine::Random::Range(0, count))];
}

}  // namespace gumbrawl

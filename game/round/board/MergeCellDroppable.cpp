#include "game/board/MergeCellDroppable.h"
#include "libs/world_dragndrop/WorldDraggable.h"
#include "game/board/UnitUIStats.h"
#include "game/board/MergeVisual.h"
#include "game/board/UnitDroppable.h"
#include "game/board/UnitOnBoard.h"
#include "game/board/UnitDraggable.h"

#include "game/ui/SoundManager.h"

namespace gumbrawl {

void MergeCellDroppable::Dropped(Tovik::WorldDragndrop::WorldDraggable* draggable) {
    WorldDroppable::Dropped(draggable);
    if (auto* sound = SoundManager::Instance()) sound->PlayStep();
}

}  // namespace gumbrawl

/*
 * Runs the base class's drop handling first, then plays the step sound if a sound manager exists.
 */
#include "game/round/board/MergeCellDroppable.h"
#include "libs/world_dragndrop/WorldDraggable.h"

#include "game/ui/SoundManager.h"

namespace gumbrawl {

void MergeCellDroppable::Dropped(Tovik::WorldDragndrop::WorldDraggable* draggable) {
    WorldDroppable::Dropped(draggable);
    if (auto* sound = SoundManager::Instance()) sound->PlayStep();
}

}  // namespace gumbrawl

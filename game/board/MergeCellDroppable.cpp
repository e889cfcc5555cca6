/*
 * Adds the step sound to a drop, once the base class has handled it.
 */
#include "game/board/MergeCellDroppable.h"

#include "game/ui/SoundManager.h"

namespace gumbrawl {

void MergeCellDroppable::Dropped(Tovik::WorldDragndrop::WorldDraggable* draggable) {
    WorldDroppable::Dropped(draggable);
    if (auto* sound = SoundManager::Instance()) sound->PlayStep();
}

}  // namespace gumbrawl

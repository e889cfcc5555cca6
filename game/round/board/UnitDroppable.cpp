/*
 * Shows on a unit's visual whether the unit hovering over it could merge with it, asking the
 * owner's UnitOnBoard to compare the two.
 */
#include "game/round/board/UnitDroppable.h"
#include "libs/world_dragndrop/WorldDraggable.h"

#include "engine/core/GameObject.h"
#include "game/round/board/MergeVisual.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitOnBoard.h"

namespace gumbrawl {

UnitDraggable* UnitDroppable::Draggable() const { return _draggable.Get(); }

void UnitDroppable::Awake() {
    WorldDroppable::Awake();
    if (!_draggable) _draggable = gameObject()->GetComponent<UnitDraggable>();
}

void UnitDroppable::HoveredByChanged(Tovik::WorldDragndrop::WorldDraggable* draggable, bool isHovered) {
    UnitDraggable* owner = _draggable.Get();
    MergeVisual* visual = owner ? owner->Visual() : nullptr;
    if (!visual) return;
    auto* hovering = dynamic_cast<UnitDraggable*>(draggable);
    // Something other than a unit can't merge, so the readiness mark is cleared; the hovered mark
    // is left as it was.
    if (!hovering) {
        visual->SetIsReadyToMerge(false, false);
        return;
    }
    const auto* unit = owner->UnitOnBoard();
    // When the hover ends, isHovered is false and readiness clears without a comparison.
    visual->SetIsReadyToMerge(isHovered && unit && unit->IsMergable(hovering), false);
    visual->SetIsHovered(IsHovered());
}

}  // namespace gumbrawl

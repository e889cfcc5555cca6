#pragma once
// The drop target of a board unit, so that other units can be dropped onto
// it: shows on its owner's visual whether the unit hovering over it could
// merge with it. Lives on the board unit's own object.
#include "libs/world_dragndrop/WorldDraggable.h"
#include "libs/world_dragndrop/WorldDroppable.h"

namespace gumbrawl {

class UnitDraggable;

class UnitDroppable : public Tovik::WorldDragndrop::WorldDroppable {
public:
    engine::Ref<UnitDraggable> _draggable;  // the unit this target belongs to

    UnitDraggable* Draggable() const;

protected:
    void Awake() override;
    void HoveredByChanged(Tovik::WorldDragndrop::WorldDraggable* draggable, bool isHovered) override;
};

}  // namespace gumbrawl

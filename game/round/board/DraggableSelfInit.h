#pragma once
// Registers a draggable that was placed in a scene by hand (not built by the
// unit generator) with the drag-and-drop handler on its first frame, drops it
// into its cell and colours it for its side.
#include "engine/core/Behaviour.h"
#include "game/core/UnitEnums.h"
#include "libs/world_dragndrop/WorldDragnDropHandler.h"

namespace gumbrawl {

class DraggableSelfInit : public engine::Behaviour {
public:
    int level = 1;  // not used
    engine::Ref<Tovik::WorldDragndrop::WorldDragnDropHandler> handler;
    engine::Ref<Tovik::WorldDragndrop::WorldDraggable> worldDraggable;
    engine::Ref<Tovik::WorldDragndrop::WorldDroppable> worldDroppable;
    UnitClass unitClass = UnitClass::Invalid;
    AllegianceType allegiance = AllegianceType::PLAYER;

protected:
    void Start() override;
};

}  // namespace gumbrawl

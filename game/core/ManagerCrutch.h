#pragma once
// Holds the one drag-and-drop handler of the game so that managers of the
// boot scene can reach it. Lives in the boot scene; the level setting scene
// that builds the handler hands it over here, and it reads as none once that
// scene is gone.
#include "engine/core/Object.h"
#include "game/core/MonoPseudoSingleton.h"
#include "libs/world_dragndrop/WorldDragnDropHandler.h"

namespace gumbrawl {

class ManagerCrutch : public MonoPseudoSingleton<ManagerCrutch> {
public:
    engine::Ref<Tovik::WorldDragndrop::WorldDragnDropHandler> _dragnDropHandler;

    Tovik::WorldDragndrop::WorldDragnDropHandler* DragnDropHandler() const { return _dragnDropHandler.Get(); }
};

}  // namespace gumbrawl

#pragma once
// The physics settings of world drag-and-drop: which layers a held object
// slides over, which layers hold draggables and drop targets, and whether the
// drop-target overlap sees trigger volumes. Copied by value into draggables.
#include <cstdint>

#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"

namespace Tovik::WorldDragndrop {

struct DragnDropSettings {
    uint32_t DragSurfaceMask = engine::Physics::AllLayers;
    uint32_t DragndropObjectsMask = engine::Physics::AllLayers;
    engine::QueryTriggerInteraction TriggerInteraction = engine::QueryTriggerInteraction::Collide;

    DragnDropSettings() = default;
    DragnDropSettings(uint32_t dragSurfaceMask, uint32_t dragndropObjectsMask,
                      engine::QueryTriggerInteraction triggerInteraction)
        : DragSurfaceMask(dragSurfaceMask),
          DragndropObjectsMask(dragndropObjectsMask),
          TriggerInteraction(triggerInteraction) {}
};

}  // namespace Tovik::WorldDragndrop

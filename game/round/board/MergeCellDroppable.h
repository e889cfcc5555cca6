#pragma once
// A cell that holds one board unit: the 15 board cells, the lane input cells
// and the mine cell. Every unit that lands in one makes a step sound. Built
// by the level setting scene; lives as long as that scene.
#include "libs/world_dragndrop/WorldDraggable.h"
#include "libs/world_dragndrop/WorldDroppable.h"

namespace gumbrawl {

class MergeCellDroppable : public Tovik::WorldDragndrop::WorldDroppable {
protected:
    void Dropped(Tovik::WorldDragndrop::WorldDraggable* draggable) override;
};

}  // namespace gumbrawl

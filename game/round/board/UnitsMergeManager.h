#pragma once
// Decides what happens when a board unit is dropped on another: equal units
// (same definition, same star level below 10) merge into one unit of the
// next level in the receiver's cell, others swap cells. A boot-scene singleton.
#include <memory>

#include "engine/core/Object.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/core/UnitAssets.h"
#include "libs/world_dragndrop/WorldDragnDropHandler.h"

namespace gumbrawl {

class UnitDraggable;
class UnitGenerator;

class UnitsMergeManager : public MonoPseudoSingleton<UnitsMergeManager> {
public:
    engine::Ref<UnitGenerator> unitGenetator;  // the UnitGenerator singleton, taken on the first frame
    engine::Ref<Tovik::WorldDragndrop::WorldDragnDropHandler> dragger;  // editor-set, not used

    void MergeOrSwapUnits(UnitDraggable* unitDragged, UnitDraggable* unitReciever);
    // Each unit goes into the other's cell; a unit without a cell stays put.
    void SwapUnits(UnitDraggable* unitDragged, UnitDraggable* unitReciever);
    // A uniformly chosen unit of the round's lineup, or none.
    std::shared_ptr<const UnitData> GetRandomAvailableUD() const;
    void InitSelf() {}
    void InitToOthers();

protected:
    void Start() override { InitToOthers(); }

private:
    UnitGenerator* Generator();
};

}  // namespace gumbrawl

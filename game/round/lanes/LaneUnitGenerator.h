#pragma once
// The lane half of unit making: a lane unit built from its behaviour's
// template with the class model on it, and the coloured splash a lane unit
// leaves where it dies or strikes a wall. The templates, the lane-unit root and
// the splash clean-up are UnitGenerator's; this builds what only the lanes know.
#include <memory>

#include <glm/vec3.hpp>

#include "game/core/UnitAssets.h"

namespace gumbrawl {

class UnitBattler;
class UnitGenerator;

class LaneUnitGenerator {
public:
    // Builds a lane unit of `unitData` under the generator's lane-unit root at
    // `toPos`; null for no data or a template without a UnitBattler.
    static UnitBattler* SpawnLaneUnit(UnitGenerator& generator, std::shared_ptr<const UnitData> unitData,
                                      glm::vec3 toPos);
    // Plays a splash at the unit in its own colours; the splash removes itself.
    static void RequestDeathSplash(UnitGenerator& generator, UnitBattler* unitBattler);
};

}  // namespace gumbrawl

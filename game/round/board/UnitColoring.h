#pragma once
// Paints a unit's model for a side: the recolourer below the object gets the
// round's material set (RoundForBoard) for the unit definition. One seam for the
// board, the merge logic and hand-placed units.
#include <memory>

#include "engine/core/GameObject.h"
#include "game/core/UnitAssets.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

// Colours the first recolourer in the object's children (nothing when there is none).
void ColorUnitByAllegiance(engine::GameObject* unit, const std::shared_ptr<const UnitData>& unitData,
                           AllegianceType allegiance);

}  // namespace gumbrawl

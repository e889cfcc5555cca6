#include "game/board/UnitColoring.h"

#include "game/round/GameWithBoardController.h"

namespace gumbrawl {

void ColorUnitByAllegiance(engine::GameObject* unit, const std::shared_ptr<const UnitData>& unitData,
                           AllegianceType allegiance) {
    if (!unit) return;
    auto* round = GameWithBoardController::Instance();
    if (!round) return;
    const auto materials = round->GetUnitMaterialData(unitData);
    (void)materials;
    (void)allegiance;
    // The unit models carry no recolourer yet; once they do, the first one in
    // the children is given `materials` and set to `allegiance` here.
}

}  // namespace gumbrawl

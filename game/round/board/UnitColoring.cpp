#include "game/round/board/UnitColoring.h"

#include "game/round/GameWithBoardController.h"
#include "game/round/board/AllegianceRecolorer.h"

namespace gumbrawl {

void ColorUnitByAllegiance(engine::GameObject* unit, const std::shared_ptr<const UnitData>& unitData,
                           AllegianceType allegiance) {
    if (!unit) return;
    auto* recolorer = unit->GetComponentInChildren<AllegianceRecolorer>(true);
    if (!recolorer) return;
    auto* round = GameWithBoardController::Instance();
    if (!round) {
        recolorer->SetColorByAllegiance(allegiance);  // the collection's global colours
        return;
    }
    // Filled in place: every spawn colours its unit, and a fresh table would allocate.
    static GameWithBoardController::UnitMaterialTable table;
    round->FillUnitMaterialData(unitData, table);
    recolorer->SetColorByAllegiance(allegiance, table);
}

}  // namespace gumbrawl

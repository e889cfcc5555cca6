#include "game/round/board/UnitColoring.h"

#include "game/round/board/AllegianceRecolorer.h"
#include "game/round/board/RoundForBoard.h"

namespace gumbrawl {

void ColorUnitByAllegiance(engine::GameObject* unit, const std::shared_ptr<const UnitData>& unitData,
                           AllegianceType allegiance) {
    if (!unit) return;
    auto* recolorer = unit->GetComponentInChildren<AllegianceRecolorer>(true);
    if (!recolorer) return;
    // Filled in place: every spawn colours its unit, and a fresh table would allocate.
    static RoundForBoard::UnitMaterialTable table;
    RoundForBoard* round = RoundForBoard::Current();
    if (!round || !round->FillUnitMaterialData(unitData, table)) {
        recolorer->SetColorByAllegiance(allegiance);  // no round: the collection's global colours
        return;
    }
    recolorer->SetColorByAllegiance(allegiance, table);
}

}  // namespace gumbrawl

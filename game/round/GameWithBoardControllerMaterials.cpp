// The round controller's unit materials: which material a unit definition
// wears for each side in this round (the lineup slot's colour for the player).
#include "game/round/GameWithBoardController.h"

namespace gumbrawl {

GameWithBoardController::UnitMaterialTable GameWithBoardController::GetUnitMaterialData(
    const UnitDataRef& unitData) const {
    UnitMaterialTable table;
    FillUnitMaterialData(unitData, table);
    return table;
}

void GameWithBoardController::FillUnitMaterialData(const UnitDataRef& unitData, UnitMaterialTable& table) const {
    table[AllegianceType::ENEMY] = enemyMat;
    table[AllegianceType::NEUTRAL] = neutralMat;
    const MaterialId* player = &neutralMat;
    for (size_t i = 0; unitData && i < availableUnits.size() && i < unitMats.size(); ++i)
        if (availableUnits[i] == unitData) {
            player = &unitMats[i];
            break;
        }
    table[AllegianceType::PLAYER] = *player;
}

}  // namespace gumbrawl

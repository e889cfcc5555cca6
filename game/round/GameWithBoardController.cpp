#include "game/round/GameWithBoardController.h"

namespace gumbrawl {

void GameWithBoardController::EndLevel() { OnLevelEnded.Invoke(); }

GameWithBoardController::UnitMaterialTable GameWithBoardController::GetUnitMaterialData(
    const std::shared_ptr<const UnitData>& unitData) const {
    UnitMaterialTable table;
    table[AllegianceType::ENEMY] = enemyMat;
    table[AllegianceType::NEUTRAL] = neutralMat;
    MaterialId player = neutralMat;
    for (size_t i = 0; i < availableUnits.size() && i < unitMats.size(); ++i)
        if (unitData && availableUnits[i] == unitData) {
            player = unitMats[i];
            break;
        }
    table[AllegianceType::PLAYER] = player;
    return table;
}

void GameWithBoardController::MineUnitChanged(int newUnitIncome) { incomeFormUnitInMine += newUnitIncome; }

void GameWithBoardController::PlayerTakeDamage(int amount) { OnPlayerDamageRequested.Invoke(amount); }

void GameWithBoardController::EnemyTakeDamage(int amount, UnitBattler* source) {
    OnEnemyDamageRequested.Invoke(amount, source);
}

void GameWithBoardController::ExpectDamageEnemy(int amount, UnitBattler* source) {
    OnEnemyDamageExpected.Invoke(amount, source);
}

}  // namespace gumbrawl

#include "game/round/GameWithBoardController.h"

namespace gumbrawl {

void GameWithBoardController::EndLevel() { OnLevelEnded.Invoke(); }

void GameWithBoardController::PlayerTakeDamage(int amount) { OnPlayerDamageRequested.Invoke(amount); }

void GameWithBoardController::EnemyTakeDamage(int amount, UnitBattler* source) {
    OnEnemyDamageRequested.Invoke(amount, source);
}

void GameWithBoardController::ExpectDamageEnemy(int amount, UnitBattler* source) {
    OnEnemyDamageExpected.Invoke(amount, source);
}

}  // namespace gumbrawl

#pragma once
// The round controller: owns one level's economy, healths and waves. Only the
// teardown that leaving a board game needs is here so far.
#include "engine/core/Event.h"
#include "game/flow/MonoPseudoSingleton.h"

namespace gumbrawl {

class UnitBattler;

class GameWithBoardController : public MonoPseudoSingleton<GameWithBoardController> {
public:
    // Wipes the board, removes all round units and stops the enemy waves.
    void EndLevel();
    engine::Event<> OnLevelEnded;

    // Siege damage from the lanes. An enemy unit strikes the player's wall; a
    // player unit strikes the enemy wall; a player unit that reached the enemy
    // wall announces the strike it is about to make.
    void PlayerTakeDamage(int amount);
    void EnemyTakeDamage(int amount, UnitBattler* source);
    void ExpectDamageEnemy(int amount, UnitBattler* source);
    engine::Event<int> OnPlayerDamageRequested;
    engine::Event<int, UnitBattler*> OnEnemyDamageRequested;
    engine::Event<int, UnitBattler*> OnEnemyDamageExpected;
};

}  // namespace gumbrawl

#pragma once
// The round controller: owns one level's economy, healths and waves. Only the
// teardown that leaving a board game needs is here so far.
#include "engine/core/Event.h"
#include "game/flow/MonoPseudoSingleton.h"

namespace gumbrawl {

class GameWithBoardController : public MonoPseudoSingleton<GameWithBoardController> {
public:
    // Wipes the board, removes all round units and stops the enemy waves.
    void EndLevel();
    engine::Event<> OnLevelEnded;

    // What the round HUD follows and calls; the round economy fills them in.
    engine::Event<int32_t> OnMoneyChanged;
    engine::Event<int32_t> OnMoneyChangedDelta;
    engine::Event<int32_t> OnIncomeChanged;
    engine::Event<int32_t> OnUnitBuyCostChanged;
    engine::Event<int32_t, int32_t> OnPlayerHealthChanged;  // current, maximum
    engine::Event<int32_t, int32_t> OnEnemyHealthChanged;   // current, maximum
    bool TryBuyRandomUnit();
};

}  // namespace gumbrawl

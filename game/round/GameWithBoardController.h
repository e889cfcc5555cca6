#pragma once
// The round controller: owns one level's economy, healths and waves. Only the
// teardown that leaving a board game needs, and what the board reaches (the
// round's lineup, unit materials, mine income, health and end events), are
// here so far.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/flow/GlobalConsts.h"
#include "game/flow/MonoPseudoSingleton.h"
#include "game/flow/UnitAssets.h"
#include "game/flow/UnitEnums.h"

namespace gumbrawl {

class UnitBattler;

class GameWithBoardController : public MonoPseudoSingleton<GameWithBoardController> {
public:
    using MaterialId = std::string;  // render material asset id
    using UnitMaterialTable = std::map<AllegianceType, MaterialId>;

    // The lineup's units of this round, one per lineup slot in slot order.
    std::vector<std::shared_ptr<const UnitData>> availableUnits;
    std::array<MaterialId, GlobalConsts::slotsPlayerBlorbTypes> unitMats{};
    MaterialId enemyMat;
    MaterialId neutralMat;
    int32_t incomeFormUnitInMine = 0;

    engine::Event<int32_t, int32_t> OnPlayerHealthChanged;  // current, maximum
    engine::Event<int32_t, int32_t> OnEnemyHealthChanged;   // current, maximum
    static inline engine::Event<> OnVictoryImmediate;
    static inline engine::Event<> OnDefeatImmediate;

    const std::vector<std::shared_ptr<const UnitData>>& AvailableUnits() const { return availableUnits; }
    // ENEMY -> enemyMat, NEUTRAL -> neutralMat, PLAYER -> the lineup slot's
    // material of this very definition (neutralMat when it is not in the lineup).
    UnitMaterialTable GetUnitMaterialData(const std::shared_ptr<const UnitData>& unitData) const;
    // A unit was dropped into the mine: its income is added for the rest of the level.
    void MineUnitChanged(int newUnitIncome);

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

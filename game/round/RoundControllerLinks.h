#pragma once
// The round's side of the seams below it: answers what the board's pieces and
// the lanes ask by forwarding to the round controller and the board in play,
// each looked up at the call (a round torn down answers "no round").
// Installed by the first round controller or board to wake.
#include "game/round/board/RoundForBoard.h"
#include "game/round/lanes/RoundForLanes.h"

namespace gumbrawl {

class RoundControllerLinks final : public RoundForBoard, public RoundForLanes {
public:
    // Puts one link into both seams; a second call changes nothing.
    static void Install();

    bool FillUnitMaterialData(const UnitDataRef& unitData, UnitMaterialTable& table) const override;
    std::vector<MaterialId> UnitMats() const override;
    const std::vector<UnitDataRef>* AvailableUnits() const override;

    void ExpectDamageEnemy(int amount, UnitBattler* source) override;
    void EnemyTakeDamage(int amount, UnitBattler* source) override;
    void PlayerTakeDamage(int amount) override;
    const LaneRefs* BoardLanes() const override;
};

}  // namespace gumbrawl

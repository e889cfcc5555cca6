#pragma once
// What the lanes ask of the round they play in: the siege damage a unit
// announces and deals at a wall, and the board's three lanes. The round
// controller and the board stand above the lanes, so the lanes reach them
// through this seam; the round installs the link in force (RoundControllerLinks).
#include <array>
#include <memory>

#include "engine/core/Object.h"

namespace gumbrawl {

class Lane;
class UnitBattler;

class RoundForLanes {
public:
    using LaneRefs = std::array<engine::Ref<Lane>, 3>;

    virtual ~RoundForLanes() = default;
    // A player unit has reached the enemy wall and will strike for `amount`.
    virtual void ExpectDamageEnemy(int amount, UnitBattler* source) = 0;
    virtual void EnemyTakeDamage(int amount, UnitBattler* source) = 0;
    virtual void PlayerTakeDamage(int amount) = 0;
    // The board's lanes by LaneName (valid during the call); null when there is no board.
    virtual const LaneRefs* BoardLanes() const = 0;

    // The link in force, or null before the round installs one.
    static RoundForLanes* Current() { return Slot().get(); }
    static void Install(std::shared_ptr<RoundForLanes> round) { Slot() = std::move(round); }

private:
    static std::shared_ptr<RoundForLanes>& Slot() {
        static std::shared_ptr<RoundForLanes> slot;
        return slot;
    }
};

}  // namespace gumbrawl

#pragma once
// The melee lane behaviour of every unit: five times a second it picks the
// nearest opponent on its lane, walks to it or, within reach, faces it and
// attacks; damage lands on the attack animation's event. With no opponent it
// walks to the far wall, where it turns invulnerable and strikes the wall once.
#include <limits>

#include "engine/tween/Tween.h"
#include "game/core/UnitEnums.h"
#include "game/round/lanes/AttackTriggerEvent.h"
#include "game/round/lanes/UnitBehaviourBase.h"
#include "libs/health_system/IDamaging.h"

namespace gumbrawl {

class AIMelee : public UnitBehaviourBase, public Tovik::HealthSystem::IDamaging {
public:
    AllegianceType allegianceToKill = AllegianceType::NEUTRAL;
    float attackTime = std::numeric_limits<float>::infinity();  // 1 / attackSpeed
    float damageBase = 0;
    float attackDist = 0;  // attackDistance + agent radius
    float attackDistSqr = 0;
    engine::Ref<AttackTriggerEvent> attackTrigger;
    engine::Sequence seqTargetUpdate;  // the 0.2 s search loop (game time)
    engine::Tween seqRotateToEnemy;    // the running facing tween
    engine::Ref<UnitBattler> enemy;    // the current target

    float Damage() const override { return damageBase; }

    void Init() override;
    void SetStats(const UnitStats& unitStats) override;
    void StartingActionsOnLane(Lane* lane) override;
    // At the far wall: off the lane, invulnerable, announces (player units)
    // and strikes the wall on the next attack event.
    void LaneEndReached() override;

    bool IsAtWall() const { return _atWall; }

protected:
    void OnUnitDestroyed() override;
    void Death(Tovik::HealthSystem::DamageArgs& args) override;

private:
    void SearchTarget();
    void Attack();
    void StopAttack();
    void HitConnected();
    void FinalStrike();
    void KillLoops();

    bool _atWall = false;
};

}  // namespace gumbrawl

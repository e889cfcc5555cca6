/*
 * Runs a unit's fight on a lane from two sources: a repeating search and the attack clip's events.
 * SearchTarget chooses an opponent and either walks or starts the attack animation; damage comes
 * later, when the event calls HitConnected, which checks the reach again. Arriving at the wall
 * ends the search and swaps the event handler for FinalStrike, which deals one blow and removes
 * the unit. The first search runs inside StartingActionsOnLane, with whatever reach SetStats has
 * left by then.
 */
#include "game/round/lanes/AIMelee.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalConsts.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/LaneUnitGenerator.h"
#include "game/round/lanes/RoundForLanes.h"
#include "game/round/lanes/UnitBattler.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

using Tovik::HealthSystem::DamageArgs;

void AIMelee::Init() {
    // Once the unit is initialised, a repeated call must not hook the attack event again.
    if (isInitialized) return;
    UnitBehaviourBase::Init();
    attackTrigger = GetComponentInChildren<AttackTriggerEvent>(true);
    if (!attackTrigger && animator && animator->animator())
        attackTrigger = animator->animator()->gameObject()->AddComponent<AttackTriggerEvent>();
    if (attackTrigger) attackTrigger->OnAttack.Add(this, &AIMelee::HitConnected);
}

void AIMelee::SetStats(const UnitStats& unitStats) {
    UnitBehaviourBase::SetStats(unitStats);
    damageBase = float(unitStats.damageToUnits);
    // An attack speed of 2 gives 0.5 s per attack; zero or less gives infinity instead of a
    // division by zero.
    attackTime = unitStats.attackSpeed > 0 ? 1.0f / unitStats.attackSpeed : std::numeric_limits<float>::infinity();
    if (animator) animator->SetAttackSpeed(unitStats.attackSpeed);
    // The battler's radius is preferred, then the nav agent's, then none. An attack distance of
    // 1.5 with a radius of 0.5 gives a reach of 2, kept squared as 4 so that the searches need no
    // square root.
    const float radius = unitBattler ? unitBattler->AgentRadius() : (navAgent ? navAgent->radius() : 0.0f);
    attackDist = unitStats.attackDistance + radius;
    attackDistSqr = attackDist * attackDist;
}

void AIMelee::StartingActionsOnLane(Lane* lane) {
    _lane = lane;
    // A unit without a battler counts as neutral and matches neither branch, so its end point and
    // the side it fights stay as they were.
    const AllegianceType side = unitBattler ? unitBattler->Allegiance() : AllegianceType::NEUTRAL;
    if (lane && side == AllegianceType::ENEMY) {
        endPoint = lane->PlayerWallPoint();
        allegianceToKill = AllegianceType::PLAYER;
    } else if (lane && side == AllegianceType::PLAYER) {
        endPoint = lane->EnemyWallPoint();
        allegianceToKill = AllegianceType::ENEMY;
    }
    // A unit moved to another lane keeps one search loop, not two.
    seqTargetUpdate.Kill();
    // The loop below begins with its interval, so without this call the unit would stand idle
    // until the first one had passed.
    SearchTarget();
    // The callback holds a reference it can test, so a tick after the behaviour is gone does
    // nothing.
    engine::Ref<AIMelee> self(this);
    seqTargetUpdate = engine::NewSequence();
    seqTargetUpdate.AppendInterval(GlobalConsts::unitTargetUpdateInterval);
    seqTargetUpdate.AppendCallback([self] {
        if (AIMelee* m = self.Get()) m->SearchTarget();
    });
    seqTargetUpdate.SetLoops(-1);
}

void AIMelee::SearchTarget() {
    Lane* lane = _lane.Get();
    UnitBattler* nearest = nullptr;
    glm::vec3 nearestPos{0.0f};
    float nearestSqr = 0.0f;
    if (lane) {
        // Only the nearest matters, so one pass finds what a sort would put first.
        const glm::vec3 self = transform()->position();
        for (const engine::Ref<UnitBattler>& ref : lane->CurrentUnits()) {
            UnitBattler* unit = ref.Get();
            if (!unit || unit->Allegiance() != allegianceToKill) continue;
            const glm::vec3 p = GetTargetUnitPoint(unit);
            const glm::vec3 d = p - self;
            const float distSqr = glm::dot(d, d);
            // The strict comparison lets the unit registered earlier win a tie.
            if (!nearest || distSqr < nearestSqr) {
                nearest = unit;
                nearestPos = p;
                nearestSqr = distSqr;
            }
        }
    }
    if (!nearest) {
        // Clearing the target makes an attack event that still arrives from the running clip find
        // nobody to hurt.
        enemy = nullptr;
        StopAttack();
        MoveTo(endPoint);
        return;
    }
    enemy = nearest;
    // With a reach of 2, an opponent 2.5 away compares 6.25 with 4 and is walked to; one exactly 2
    // away is attacked.
    if (nearestSqr > attackDistSqr) {
        StopAttack();
        MoveTo(nearestPos);
        return;
    }
    targetPoint = nearestPos;
    Stop();
    Attack();
}

void AIMelee::Attack() {
    UnitBattler* target = enemy.Get();
    if (!gameObject() || !target || !target->gameObject()) return;
    // Each search that finds the target within reach comes here again, so the earlier turn is
    // replaced by one towards the target's present position.
    seqRotateToEnemy.Kill();
    seqRotateToEnemy = engine::TweenLookAt(transform(), GetTargetUnitPoint(target), attackTime * 0.5f);
    if (animator) animator->SetIsAttacking(true);
}

void AIMelee::StopAttack() {
    seqRotateToEnemy.Kill();
    seqRotateToEnemy = engine::Tween();
    if (animator) animator->SetIsAttacking(false);
}

void AIMelee::HitConnected() {
    // The sound comes before the checks, so a blow that no longer reaches its target is still
    // heard.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayStrike();
    UnitBattler* target = enemy.Get();
    if (!target) return;
    // The target may have moved since the swing began, so the reach is tested again at the moment
    // of impact.
    if (DistToSqr(target) > attackDistSqr) return;
    UnitBehaviourBase* targetAI = target->AI();
    if (!targetAI || !targetAI->Health()) return;
    targetAI->Health()->TakeDamage(this);
}

void AIMelee::LaneEndReached() {
    if (_atWall) return;  // the strike is announced and dealt once
    _atWall = true;
    Stop();
    // Opponents search the lane's list, so leaving it stops them from picking this unit again. One
    // that already holds it as a target may still swing until its next search, which the
    // invulnerability below covers.
    if (unitBattler) unitBattler->UnregisterOnLane(_lane.Get());
    KillLoops();
    if (healthSystem) healthSystem->SetGod(true);
    if (attackTrigger) {
        // From here the same animation event strikes the wall instead of an opponent.
        attackTrigger->OnAttack.Remove(this, &AIMelee::HitConnected);
        attackTrigger->OnAttack.Add(this, &AIMelee::FinalStrike);
    }
    // Only blows against the enemy's wall are announced ahead, with the same siege damage that
    // FinalStrike deals later.
    if (allegianceToKill == AllegianceType::ENEMY)
        if (RoundForLanes* round = RoundForLanes::Current())
            round->ExpectDamageEnemy(unitBattler ? unitBattler->SiegeDamage() : 0, unitBattler.Get());
    if (animator) animator->SetIsAttacking(true);
    const bool player = unitBattler && unitBattler->Allegiance() == AllegianceType::PLAYER;
    // Player units face along +Z and others along -Z, towards the wall they have reached.
    const glm::vec3 facing = player ? glm::vec3(0, 0, 1) : glm::vec3(0, 0, -1);
    seqRotateToEnemy = engine::TweenLookAt(transform(), transform()->position() + facing, attackTime * 0.5f);
}

void AIMelee::FinalStrike() {
    // Unhooked first, so that a repeating attack clip cannot deal the siege damage twice.
    if (attackTrigger) attackTrigger->OnAttack.Remove(this, &AIMelee::FinalStrike);
    UnitBattler* battler = unitBattler.Get();
    RoundForLanes* round = RoundForLanes::Current();
    if (battler && round) {
        if (battler->Allegiance() == AllegianceType::ENEMY) round->PlayerTakeDamage(battler->SiegeDamage());
        else if (battler->Allegiance() == AllegianceType::PLAYER)
            round->EnemyTakeDamage(battler->SiegeDamage(), battler);
    }
    engine::GameObject* unitObject = battler ? battler->gameObject() : gameObject();
    if (UnitGenerator* generator = UnitGenerator::Instance()) {
        // The splash is requested while the battler still exists, ahead of the despawn.
        LaneUnitGenerator::RequestDeathSplash(*generator, battler);
        generator->DespawnUnit(unitObject);
    } else {
        engine::Object::Destroy(unitObject);
    }
}

void AIMelee::KillLoops() {
    seqTargetUpdate.Kill();
    seqTargetUpdate = engine::Sequence();
    seqRotateToEnemy.Kill();
    seqRotateToEnemy = engine::Tween();
}

void AIMelee::Death(DamageArgs& args) {
    // The search stops before the base class handles the death, so it can't order a dead unit to
    // move or attack.
    KillLoops();
    UnitBehaviourBase::Death(args);
}

void AIMelee::OnUnitDestroyed() {
    // Which of the two handlers is hooked depends on whether the unit reached the wall, so both
    // are removed.
    if (attackTrigger) {
        attackTrigger->OnAttack.Remove(this, &AIMelee::HitConnected);
        attackTrigger->OnAttack.Remove(this, &AIMelee::FinalStrike);
    }
    KillLoops();
}

}  // namespace gumbrawl

/*
 * Gives lane behaviours their shared machinery: finding components, applying stats, steering the
 * agent and handling death. Init has to run before SetStats, which writes to the agent and health
 * just where they are already known. MoveTo and Stop keep the agent and the walking animation in
 * step, and subclasses call them to act on their decisions. A death reported by the health system
 * ends in Death, which announces it through the UnitBattler and then removes the unit.
 */
#include "game/round/lanes/UnitBehaviourBase.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GlobalConsts.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/UnitBattler.h"
#include "game/ui/RandomSound.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

using Tovik::HealthSystem::DamageArgs;
using Tovik::HealthSystem::HealthConfig;
using Tovik::HealthSystem::HealthSystem;

void UnitBehaviourBase::StartingActionsOnLane(Lane* lane) { _lane = lane; }

Lane* UnitBehaviourBase::CurrentBehaviourLane() const { return _lane.Get(); }

void UnitBehaviourBase::Init() {
    // Both UnitGenerator::SpawnLaneUnit and UnitBattler::Start call Init; the guard keeps Death
    // from being subscribed twice.
    if (isInitialized) return;
    isInitialized = true;
    if (!navAgent) navAgent = GetComponent<engine::NavMeshAgent>();
    if (!unitBattler) unitBattler = GetComponent<UnitBattler>();
    if (!healthSystem) healthSystem = GetComponent<HealthSystem>();
    if (unitBattler && healthSystem) healthSystem->OnDeath.Add(this, &UnitBehaviourBase::Death);
    if (!animator) animator = GetComponent<UnitAnimator>();
    if (animator) animator->Init();
}

void UnitBehaviourBase::SetStats(const UnitStats& unitStats) {
    if (navAgent) {
        navAgent->SetSpeed(unitStats.movementSpeed);
        // Acceleration scales with speed, so faster units also reach their full speed
        // proportionally harder.
        navAgent->SetAcceleration(unitStats.movementSpeed * GlobalConsts::unitMStoAccelerationCoeff);
    }
    if (healthSystem) {
        HealthConfig config;
        config.MaxHealth = float(unitStats.healthMax);
        config.Regenerating = false;
        config.RegenerationDelay = 0;
        config.RegenerationTime = 0;
        healthSystem->Initialize(config);
    }
}

void UnitBehaviourBase::Death(DamageArgs& args) {
    (void)args;
    // Announced first, while the unit still exists: the splash reads its position and skin
    // material.
    if (UnitBattler* battler = unitBattler.Get()) battler->OnDeath.Invoke(battler);
    if (SoundManager* sound = SoundManager::Instance())
        if (const auto& steps = sound->StepSounds())
            sound->PlaySoundOnceDelayed(steps->GetSound(), GlobalConsts::unitDeathSoundDelay);
    // A further OnDeath from this health no longer gets here, and Init does not subscribe again
    // because isInitialized stays true.
    if (healthSystem) healthSystem->OnDeath.Remove(this, &UnitBehaviourBase::Death);
    engine::GameObject* unitObject = unitBattler ? unitBattler->gameObject() : gameObject();
    if (UnitGenerator* generator = UnitGenerator::Instance()) generator->DespawnUnit(unitObject);
    else engine::Object::Destroy(unitObject);
}

glm::vec3 UnitBehaviourBase::GetTargetUnitPoint(UnitBattler* target) const { return target->transform()->position(); }

int UnitBehaviourBase::CloserTarget(const glm::vec3& target1, const glm::vec3& target2) const {
    const glm::vec3 self = transform()->position();
    const glm::vec3 d1 = target1 - self, d2 = target2 - self;
    // Squared lengths give the same order without a square root: offsets (3,0,0) and (0,0,4)
    // compare as 9 and 16, so the result is -1.
    const float a = glm::dot(d1, d1), b = glm::dot(d2, d2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Compare the result with a squared range: a range of 5 means 25.
float UnitBehaviourBase::DistToSqr(const engine::Component* target) const {
    const glm::vec3 d = target->transform()->position() - transform()->position();
    return glm::dot(d, d);
}

void UnitBehaviourBase::Stop() {
    if (animator) animator->SetMoveSpeed(0);
    if (!navAgent) return;
    navAgent->Stop();
    // Replaces the old destination with the unit's own position, so nothing is left to walk to.
    navAgent->SetDestination(transform()->position());
}

void UnitBehaviourBase::MoveTo(const engine::Component* targetComponent) {
    if (targetComponent) MoveTo(targetComponent->transform()->position());
}

void UnitBehaviourBase::MoveTo(const glm::vec3& target) {
    // Uses the velocity from before this order, so a unit at rest reports 0 at first and repeated
    // calls bring the value up to date. A speed of 3 gives 0.5.
    if (animator && navAgent) animator->SetMoveSpeed(glm::length(navAgent->velocity()) / 6.0f);
    if (navAgent) {
        // Undoes an earlier Stop, which would otherwise still hold the agent.
        navAgent->SetIsStopped(false);
        navAgent->SetDestination(target);
    }
    targetPoint = target;
}

}  // namespace gumbrawl

#pragma once
// Base of the lane behaviours: moves the unit with its navigation agent, owns
// its health and drives its animation; subclasses decide what it does on the
// lane. A component on the lane unit's root next to its UnitBattler.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/core/UnitStats.h"
#include "game/round/lanes/UnitAnimator.h"
#include "libs/health_system/HealthSystem.h"

namespace gumbrawl {

class Lane;
class UnitBattler;

class UnitBehaviourBase : public engine::Behaviour {
public:
    // Editor fields (looked up on the unit by Init where empty).
    engine::Ref<engine::NavMeshAgent> navAgent;
    engine::Ref<UnitBattler> unitBattler;
    engine::Ref<UnitAnimator> animator;
    engine::Ref<Tovik::HealthSystem::HealthSystem> healthSystem;
    glm::vec3 endPoint{0.0f};     // the wall point the unit finally walks to
    glm::vec3 targetPoint{0.0f};  // last destination, or the target's position while attacking
    bool isInitialized = false;

    // Registered on the lane's OnUnitAppears while the unit is on the lane.
    virtual void ReactToNewUnit(UnitBattler* unit) {}
    virtual void StartingActionsOnLane(Lane* lane);
    virtual void LaneEndReached() {}
    // Once: finds agent, battler and health, listens to the health's death, inits the animator.
    virtual void Init();
    // Agent speed and acceleration from the stats; health back to full at the new maximum.
    virtual void SetStats(const UnitStats& unitStats);

    Tovik::HealthSystem::HealthSystem* Health() const { return healthSystem.Get(); }
    Lane* CurrentBehaviourLane() const;

protected:
    // Runs when the unit's object is destroyed.
    virtual void OnUnitDestroyed() {}
    // Subscribed to the health's OnDeath: announces, splashes, plays the death sound, despawns.
    virtual void Death(Tovik::HealthSystem::DamageArgs& args);

    glm::vec3 GetTargetUnitPoint(UnitBattler* target) const;
    // -1 when target1 is nearer to this unit, 0 when equal, 1 when farther.
    int CloserTarget(const glm::vec3& target1, const glm::vec3& target2) const;
    float DistToSqr(const engine::Component* target) const;
    void Stop();
    void MoveTo(const engine::Component* targetComponent);
    void MoveTo(const glm::vec3& target);

    void OnDestroy() final { OnUnitDestroyed(); }

    engine::Ref<Lane> _lane;
};

}  // namespace gumbrawl

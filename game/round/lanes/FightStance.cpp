#include "game/round/lanes/FightStance.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "game/round/lanes/AIMelee.h"
#include "game/round/lanes/UnitBattler.h"

namespace gumbrawl {

glm::vec3 FightStance::WantedOffset() const {
    const AIMelee* ai = fighter.Get();
    const UnitBattler* target = ai ? ai->enemy.Get() : nullptr;
    if (!target || ai->IsAtWall()) return glm::vec3(0.0f);
    glm::vec3 away = transform()->position() - target->transform()->position();
    away.y = 0.0f;
    const float distSqr = glm::dot(away, away);
    if (distSqr > ai->attackDistSqr) return glm::vec3(0.0f);  // walking to it, not fighting
    const float dist = std::sqrt(distSqr);
    if (dist >= faceGap) return glm::vec3(0.0f);
    // Fighters on one spot part along the lane: each steps back towards its own wall.
    glm::vec3 dir = dist > 1e-3f ? away / dist
                                 : glm::vec3(0.0f, 0.0f, ai->allegianceToKill == AllegianceType::ENEMY ? -1.0f : 1.0f);
    return dir * (0.5f * (faceGap - dist));
}

void FightStance::LateUpdate() {
    engine::Transform* s = stance.Get();
    if (!s) return;
    const float k = 1.0f - std::exp(-settleRate * engine::Time::deltaTime());
    _offset += (WantedOffset() - _offset) * k;
    // Into the unit's own frame (it turns to face its target).
    s->SetLocalPosition(glm::inverse(transform()->rotation()) * _offset);
}

}  // namespace gumbrawl

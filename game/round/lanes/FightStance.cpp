#include "game/round/lanes/FightStance.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/round/board/UnitUIStats.h"
#include "game/round/board/UnitsUIStatsAnchor.h"
#include "game/round/lanes/AIMelee.h"
#include "game/round/lanes/UnitBattler.h"

namespace gumbrawl {

float FightStance::Side() const {
    const AIMelee* ai = fighter.Get();
    return ai && ai->allegianceToKill == AllegianceType::PLAYER ? 1.0f : -1.0f;  // enemies to the right
}

bool FightStance::Engaged() const {
    const AIMelee* ai = fighter.Get();
    const UnitBattler* target = ai ? ai->enemy.Get() : nullptr;
    if (!target || ai->IsAtWall()) return false;
    glm::vec3 away = transform()->position() - target->transform()->position();
    away.y = 0.0f;
    return glm::dot(away, away) <= ai->attackDistSqr;  // else walking to it, not fighting
}

glm::vec3 FightStance::WantedOffset() const { return Wanted(Engaged()); }

glm::vec3 FightStance::Wanted(bool engaged) const {
    if (!engaged) return glm::vec3(0.0f);
    const AIMelee* ai = fighter.Get();
    glm::vec3 away = transform()->position() - ai->enemy->transform()->position();
    away.y = 0.0f;
    const float dist = std::sqrt(glm::dot(away, away));
    // Each also stands a little to its own side of the lane (the player's left,
    // the enemy's right), so the nearer body does not hide the farther one.
    const glm::vec3 aside{Side() * faceStagger, 0.0f, 0.0f};
    if (dist >= faceGap) return aside;
    // Fighters on one spot part along the lane: each steps back towards its own wall.
    glm::vec3 dir = dist > 1e-3f ? away / dist
                                 : glm::vec3(0.0f, 0.0f, ai->allegianceToKill == AllegianceType::ENEMY ? -1.0f : 1.0f);
    return dir * (0.5f * (faceGap - dist)) + aside;
}

void FightStance::LateUpdate() {
    const bool engaged = Engaged();
    // Walking on its own spot: nothing to ease (and no need to read its turn).
    if (!engaged && _offset == glm::vec3(0.0f) && _labelStep == 0.0f) return;
    const glm::vec3 wanted = Wanted(engaged);
    const float wantedStep = engaged ? 1.0f : 0.0f;
    const glm::quat turn = transform()->rotation();
    // Settled (and, when aside, not turning): nothing moves, nothing to redo. A
    // fighter's spot jitters by a hair as the crowd settles; that moves nothing either.
    const glm::vec3 lack = wanted - _offset;
    const bool still = _offset == glm::vec3(0.0f) || std::abs(glm::dot(turn, _appliedTurn)) > kSameTurn;
    if (glm::dot(lack, lack) < kSettledSqr && _labelStep == wantedStep && still) return;
    const float k = 1.0f - std::exp(-settleRate * engine::Time::deltaTime());
    _offset += (wanted - _offset) * k;
    _labelStep += (wantedStep - _labelStep) * k;
    // Close enough is there (so a settled unit stops touching its transforms).
    if (glm::dot(wanted - _offset, wanted - _offset) < kSettledSqr) _offset = wanted;
    if (std::abs(wantedStep - _labelStep) < 1e-3f) _labelStep = wantedStep;
    if (engine::Transform* s = stance.Get())
        s->SetLocalPosition(glm::inverse(turn) * _offset);  // into the unit's own (turning) frame
    _appliedTurn = turn;
    if (UnitsUIStatsAnchor* anchor = label.Get()) {
        const int height = engine::World::Current().screenHeight();
        const float screen = height > 0 ? float(height) / 1920.0f : 0.5f;
        anchor->_uiStatsUnitOffset.x = Side() * labelSidestep * screen * _labelStep;
    }
}

}  // namespace gumbrawl

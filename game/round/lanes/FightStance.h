#pragma once
// Where a lane unit is drawn: its model and star label hang under a stance
// object that this component eases back from the opponent it fights (and a
// little to its own side of the lane), so two melee fighters read face to
// face at arm's length even when their agents stand closer. Only the look moves: the unit's own position, its reach and
// its hits are the melee behaviour's, untouched. While it fights, its star
// label (and the health bar over it) steps aside, the player's to the left
// and the enemy's to the right, so the two plates stand side by side however
// far down the lane the fight is. On the lane unit's object, from the lane
// unit template.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace gumbrawl {

class AIMelee;
class UnitsUIStatsAnchor;

class FightStance : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> stance;  // the model's and the label's parent
    engine::Ref<AIMelee> fighter;
    engine::Ref<UnitsUIStatsAnchor> label;
    float faceGap = 1.5f;         // the gap between two fighters' centres as drawn, world units
    float faceStagger = 0.3f;     // how far each stands to its own side of the lane, world units
    float labelSidestep = 30.0f;  // how far the label steps aside, in a 1920-high screen's pixels
    float settleRate = 12.0f;     // how fast the stance and the label follow (1/s)

    // The stance's offset from the unit's position, world units (horizontal).
    glm::vec3 Offset() const { return _offset; }
    // The offset wanted now: away from a target within reach, by half what the gap lacks.
    glm::vec3 WantedOffset() const;
    // Whether it fights a target within its reach now.
    bool Engaged() const;
    // 0 (on its own spot) to 1 (stepped fully aside): the label's share of its sidestep.
    float LabelStep() const { return _labelStep; }

protected:
    void LateUpdate() override;

private:
    float Side() const;                           // -1 the player's side (left on screen), 1 the enemy's
    static constexpr float kSettledSqr = 1e-4f;   // (1 cm)^2: closer than this is there
    static constexpr float kSameTurn = 0.99999f;  // |q . q'| over this: turned by under half a degree
    glm::vec3 Wanted(bool engaged) const;
    glm::vec3 _offset{0.0f};
    glm::quat _appliedTurn{1.0f, 0.0f, 0.0f, 0.0f};
    float _labelStep = 0.0f;
};

}  // namespace gumbrawl

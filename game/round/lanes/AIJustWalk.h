#pragma once
// The minimal lane behaviour: walks to the opposite wall and nothing else.
// A component on a lane unit's root in place of the melee behaviour.
#include "game/round/lanes/UnitBehaviourBase.h"

namespace gumbrawl {

class AIJustWalk : public UnitBehaviourBase {
public:
    glm::vec3 targetLaneEnd{0.0f};
    void StartingActionsOnLane(Lane* lane) override;
};

}  // namespace gumbrawl

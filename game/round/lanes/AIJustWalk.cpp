/*
 * Sends a unit to the wall opposite its side when it starts on a lane; a neutral unit heads for
 * whatever targetLaneEnd already holds.
 */
#include "game/round/lanes/AIJustWalk.h"

#include "game/round/lanes/Lane.h"
#include "game/round/lanes/UnitBattler.h"

namespace gumbrawl {

void AIJustWalk::StartingActionsOnLane(Lane* lane) {
    if (!lane || !unitBattler) return;
    switch (unitBattler->Allegiance()) {
        case AllegianceType::PLAYER: targetLaneEnd = lane->EnemyWallPoint(); break;
        case AllegianceType::ENEMY: targetLaneEnd = lane->PlayerWallPoint(); break;
        default: break;
    }
    targetPoint = targetLaneEnd;
    MoveTo(targetLaneEnd);
}

}  // namespace gumbrawl

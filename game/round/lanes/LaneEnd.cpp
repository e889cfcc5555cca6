/*
 * Filters trigger entries down to battlers of the one accepted side and tells each that it has
 * reached the end.
 */
#include "game/round/lanes/LaneEnd.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/round/lanes/UnitBattler.h"

namespace gumbrawl {

void LaneEnd::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    UnitBattler* unit = other->GetComponent<UnitBattler>();
    if (!unit || unit->Allegiance() != recievedAllegiance) return;
    unit->LaneEndReached();
}

}  // namespace gumbrawl

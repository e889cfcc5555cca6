#pragma once
// A trigger volume at one end of a lane: a unit of `recievedAllegiance` that
// enters it has reached the opposite wall. Built with its lane by LaneContent,
// on an object that also carries a trigger BoxCollider.
#include "engine/core/Behaviour.h"
#include "engine/physics/ITriggerReceiver.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

class Lane;

class LaneEnd : public engine::Behaviour, public engine::ITriggerReceiver {
public:
    engine::Ref<Lane> lane;  // the lane it belongs to
    AllegianceType recievedAllegiance = AllegianceType::PLAYER;

    // Simulation phase: passes a unit of the received side on to LaneEndReached.
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace gumbrawl

#pragma once
// Sends the publisher's game-start event on the boot scene's first frame.
// Placed in the boot scene; holds no state.
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class OrvaneInitializer : public engine::Behaviour {
protected:
    void Start() override;  // first-frame hook
};

}  // namespace gumbrawl

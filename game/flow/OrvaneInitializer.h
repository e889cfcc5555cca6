#pragma once
// Sends the publisher's game-start event on the boot scene's first frame.
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class OrvaneInitializer : public engine::Behaviour {
protected:
    void Start() override;  // first-frame hook
};

}  // namespace gumbrawl

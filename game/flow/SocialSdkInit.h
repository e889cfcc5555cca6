#pragma once
// Starts the social-network SDK (no callbacks) when the boot scene wakes.
// Placed in the boot scene; holds no state.
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class SocialSdkInit : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace gumbrawl

#pragma once
// Starts the ad-mediation SDK when the boot scene wakes. The key comes from
// the SDK configuration file when the builder left _sdkKey empty.
#include <string>

#include "engine/core/Behaviour.h"

namespace gumbrawl {

class AdMediationInit : public engine::Behaviour {
public:
    std::string _sdkKey;

protected:
    void Awake() override;  // creation hook
};

}  // namespace gumbrawl

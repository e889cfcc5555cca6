#pragma once
// Starts the attribution SDK when the boot scene wakes: production, log level
// info, background sending on, session parameter foo=bar. Tokens come from
// the SDK configuration file when the builder left them empty.
#include <string>

#include "engine/core/Behaviour.h"

namespace gumbrawl {

class AttributionInit : public engine::Behaviour {
public:
    std::string _androidToken;
    std::string _iosToken;  // not used by this build

protected:
    void Awake() override;  // creation hook
};

}  // namespace gumbrawl

#pragma once
// One siege strike that a player unit standing at the enemy wall has
// announced and not yet delivered. Kept by the round controller in order of
// announcement; the source reads as none once the unit is gone.
#include <cstdint>

#include "engine/core/Object.h"

namespace gumbrawl {

class UnitBattler;

struct ExpectedDamageData {
    int32_t damage = 0;
    engine::Ref<UnitBattler> source;
};

}  // namespace gumbrawl

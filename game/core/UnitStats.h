#pragma once
// A unit's stat record and the per-star factors that scale it. Scaling works
// in single precision and rounds to the nearest integer, halves to even.
#include <cstdint>

#include "game/core/UnitEnums.h"

namespace gumbrawl {

struct UnitStats {
    int32_t healthMax = 0;
    float attackDistance = 0;
    float attackSpeed = 0;
    int32_t damageToUnits = 0;
    int32_t damageSiege = 0;
    float movementSpeed = 0;
    SpeedName speedName = SpeedName::Slow;
    int32_t income = 0;
    bool operator==(const UnitStats&) const = default;
};

struct StatsMultiplier {
    float health = 1;
    float damageToUnits = 1;
    float damageSiege = 1;
    float moveSpeed = 1;
    float income = 1;
    bool operator==(const StatsMultiplier&) const = default;
};

// Nearest integer, halves to the even neighbour; saturates at the int32 range.
int32_t RoundHalfEven(float value);

UnitStats operator*(const UnitStats& u, const StatsMultiplier& m);
inline UnitStats operator*(const StatsMultiplier& m, const UnitStats& u) { return u * m; }

}  // namespace gumbrawl

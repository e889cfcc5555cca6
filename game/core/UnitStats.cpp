/*
 * Scales a unit's stats by a set of factors, passing each product through one rounding helper that
 * copes with NaN and out-of-range values. Attack distance and attack speed have no factor and are
 * copied as they are.
 */
#include "game/core/UnitStats.h"

#include <cmath>
#include <limits>

namespace gumbrawl {

int32_t RoundHalfEven(float value) {
    // NaN would fail both range comparisons below and reach the integer cast, which is undefined
    // for it.
    if (std::isnan(value)) return 0;
    // remainder() against 1 gives the distance to the nearest integer with
    // ties to even, independent of the floating-point rounding mode.
    const double v = static_cast<double>(value);
    // Clamps before the cast, since converting an out-of-range double to int32_t is undefined.
    // Infinities end here or on the next line.
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    // For 2.5 the remainder is 0.5, giving 2; for 3.5 it is -0.5, giving 4.
    return static_cast<int32_t>(v - std::remainder(v, 1.0));
}

UnitStats operator*(const UnitStats& u, const StatsMultiplier& m) {
    UnitStats r;
    r.healthMax = RoundHalfEven(m.health * static_cast<float>(u.healthMax));
    r.attackDistance = u.attackDistance;
    r.attackSpeed = u.attackSpeed;
    r.damageToUnits = RoundHalfEven(m.damageToUnits * static_cast<float>(u.damageToUnits));
    r.damageSiege = RoundHalfEven(m.damageSiege * static_cast<float>(u.damageSiege));
    // Speed is a float but still ends up whole: 3 scaled by 1.5 is 4.5 and becomes 4.
    r.movementSpeed = static_cast<float>(RoundHalfEven(u.movementSpeed * m.moveSpeed));
    r.speedName = SpeedName::Slow;
    r.income = RoundHalfEven(m.income * static_cast<float>(u.income));
    return r;
}

}  // namespace gumbrawl

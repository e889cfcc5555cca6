/*
 * Bounds-checked lookups in the catalogue data: star rows are clamped, while an unknown card level
 * or class gives null.
 */
#include "game/core/UnitAssets.h"

#include <algorithm>

namespace gumbrawl {

const StatsMultiplier& StarBonus::ForStar(int starLevel) const {
    static const StatsMultiplier identity;
    if (multiplier.empty()) return identity;
    const int last = static_cast<int>(multiplier.size());
    // With 3 rows, star 0 gives row 0, star 2 row 1 and star 9 row 2. The empty check above keeps
    // clamp's upper bound from falling below 1.
    const int row = std::clamp(starLevel, 1, std::min(last, GlobalConsts::unitMaxStar)) - 1;
    return multiplier[static_cast<size_t>(row)];
}

const UnitData* UnitMetadata::CardLevelOrNull(int level) const {
    if (level < 0 || level >= static_cast<int>(cardLevels.size())) return nullptr;
    return cardLevels[static_cast<size_t>(level)].get();
}

const UnitMetadata* UnitDatabase::Find(UnitClass c) const {
    auto it = _data.find(c);
    return it == _data.end() ? nullptr : it->second.get();
}

}  // namespace gumbrawl

/*
 * Converts unit classes to and from their authored names through one shared table, where a name's
 * position is its enum value, and maps a side to its opponent.
 */
#include "game/core/UnitEnums.h"

namespace gumbrawl {

std::string_view ToString(UnitClass c) {
    // Checked before the lookup because Invalid is -1, which as a size_t would index far past the
    // table.
    if (!IsKnownUnitClass(c)) return "Invalid";
    return kUnitClassNames[static_cast<size_t>(c)];
}

std::optional<UnitClass> UnitClassFromName(std::string_view name) {
    // The match is exact and case-sensitive. "Invalid" is not in the table, so that text from
    // ToString does not convert back.
    for (size_t i = 0; i < kUnitClassNames.size(); ++i)
        if (kUnitClassNames[i] == name) return static_cast<UnitClass>(i);
    return std::nullopt;
}

AllegianceType GetOppositeAllegiance(AllegianceType allegiance) {
    switch (allegiance) {
        case AllegianceType::PLAYER: return AllegianceType::ENEMY;
        case AllegianceType::ENEMY: return AllegianceType::PLAYER;
        default: return AllegianceType::NEUTRAL;
    }
}

}  // namespace gumbrawl

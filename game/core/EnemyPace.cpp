/*
 * Works out an enemy's card level and spawn interval scale from the player's card level, using one
 * pace shared by the whole program.
 */
#include "game/core/EnemyPace.h"

#include <algorithm>
#include <cmath>

namespace gumbrawl {

EnemyPace& EnemyPace::Slot() {
    static EnemyPace pace;
    return pace;
}

// With leads {0, 1, 3}, card level 7 takes the last entry, 3, and a negative level the first.
int32_t EnemyPace::Lead(int32_t playerCardLevel) const {
    if (leadByCardLevel.empty()) return 0;
    const auto last = static_cast<int64_t>(leadByCardLevel.size()) - 1;
    return leadByCardLevel[static_cast<size_t>(std::clamp<int64_t>(playerCardLevel, 0, last))];
}

EnemyLevel EnemyPace::For(int32_t playerCardLevel, int32_t adjustment, int32_t maxCardLevel) const {
    // 64-bit: a saved card level or streak near the int32 limits must not overflow.
    const int64_t wanted = int64_t{playerCardLevel} + Lead(playerCardLevel) + adjustment;
    EnemyLevel out;
    out.cardLevel = static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, maxCardLevel));
    // With a top of 10, a scale of 0.85 and 12 wanted, the card level stays 10 and the delay scale
    // becomes 0.85 squared, about 0.72.
    if (wanted > maxCardLevel && delayScalePerCardLevelPast > 0.0f && delayScalePerCardLevelPast < 1.0f) {
        const double past = static_cast<double>(std::min<int64_t>(wanted - maxCardLevel, 1000));
        out.delayScale =
            static_cast<float>(std::max<double>(std::pow(delayScalePerCardLevelPast, past), minDelayScale));
    }
    return out;
}

}  // namespace gumbrawl

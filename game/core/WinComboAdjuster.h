#pragma once
// The player's win/loss streak (kept in the save) and the enemy level
// adjustment derived from it. Static; the adjustment is computed lazily.
#include <cstdint>
#include <functional>

#include "game/core/EnemyPace.h"

namespace gumbrawl {

class WinComboAdjuster {
public:
    static inline std::function<int(int)> ConversionFunc = [](int w) { return w; };

    static int32_t WinCombo();
    // Stores into the save, recomputes the adjustment, asks for a save.
    static void SetWinCombo(int32_t value);
    static int32_t LevelAdjustment();
    static void Init();
    static void RecountLevelAdjustment();
    static void IncreaseCombo();  // a victory
    static void DecreaseCombo();  // a defeat
    // Forgets the computed adjustment, the conversion and the enemy pace a boot
    // set (tests, a fresh world).
    static void ResetForTests() {
        isInit = false;
        levelAdjustment = 0;
        ConversionFunc = [](int w) { return w; };
        EnemyPace::ResetForTests();
    }

private:
    static inline int32_t levelAdjustment = 0;
    static inline bool isInit = false;
};

}  // namespace gumbrawl

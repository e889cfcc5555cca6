#pragma once
// One level as authored in assets/levels/: starting money and income, both
// sides' healths, the starting units on the board, the enemy waves and the
// setting scene. Loaded once by GameDataLoader; shared and read-only.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/LaneName.h"
#include "game/core/TwoDimensionalArraylike.h"
#include "game/core/UnitAssets.h"

namespace gumbrawl {

// One enemy wave: every `delay` seconds an enemy of the player's class in
// `slotColor`, at star `level`, on `lane`; `amount` times (negative: endless).
struct EnemySpawnData {
    float delay = 0;
    LaneName lane = LaneName::Left;
    SlotColorEnum slotColor = SlotColorEnum::Invalid;
    int32_t level = 1;
    int32_t amount = 1;
};

struct LevelData {
    std::string id;  // asset name, e.g. "level_01"
    int32_t startingMoney = 0;
    int32_t passiveIncome = 5;
    int32_t playerMaxHealth = 100;
    int32_t enemyMaxHealth = 100;
    TwoDimensionalArraylike<UnitGenerationData> startingUnits{GlobalConsts::boardSizeX, GlobalConsts::boardSizeY};
    std::vector<EnemySpawnData> enemySpawns;
    std::string setting;  // setting scene asset name

    const TwoDimensionalArraylike<UnitGenerationData>& StartingUnits() const { return startingUnits; }
};

}  // namespace gumbrawl

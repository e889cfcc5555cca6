#pragma once
// Constants shared across the game's subsystems (board shape, lineup and
// chest slot counts, economy start values, unit timings).
namespace gumbrawl {

struct GlobalConsts {
    static constexpr int boardSizeX = 5;
    static constexpr int boardSizeY = 3;
    static constexpr int slotsPlayerBlorbTypes = 5;
    static constexpr int slotsPlayerChests = 4;
    static constexpr float incomeTicktime = 2.5f;
    static constexpr int buyUnitCostStart = 10;
    static constexpr int buyUnitCostIncreasePerBuy = 1;
    static constexpr float unitMStoAccelerationCoeff = 2.0f;
    static constexpr float unitTargetUpdateInterval = 0.2f;
    static constexpr float unitDeathSoundDelay = 0.1f;
    static constexpr int unitMaxStar = 10;
    static constexpr float shakeForceOnDefeat = 20.0f;
};

}  // namespace gumbrawl

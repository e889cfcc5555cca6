#pragma once
// The game's colours in one place, for the round, the HUD effects and the
// menus alike: the lineup slot colours (as the unit skins paint them), the
// star-tier colours of the labels, the feedback colours and the look of each
// level setting (sky, ground, paths, board, props).
#include <algorithm>
#include <array>
#include <string>

#include <glm/vec4.hpp>

namespace gumbrawl::palette {

using Rgba = glm::vec4;

// Lineup slot colours by slot index (Blue, Purple, Green, Yellow, Pink); the
// enemy's red and the neutral grey.
inline constexpr std::array<Rgba, 5> kSlot{Rgba{0.25f, 0.55f, 1.00f, 1}, Rgba{0.62f, 0.36f, 0.95f, 1},
                                           Rgba{0.35f, 0.85f, 0.35f, 1}, Rgba{1.00f, 0.85f, 0.20f, 1},
                                           Rgba{1.00f, 0.50f, 0.78f, 1}};
inline constexpr Rgba kEnemy{0.92f, 0.20f, 0.18f, 1};
inline constexpr Rgba kNeutral{0.62f, 0.62f, 0.64f, 1};
inline Rgba SlotColor(int slot) { return slot >= 0 && slot < int(kSlot.size()) ? kSlot[size_t(slot)] : kNeutral; }

// Star tiers of the labels: bronze (stars 1-3), silver (4-6), gold (7-9), ruby (10).
inline constexpr std::array<Rgba, 4> kTier{Rgba{0.80f, 0.50f, 0.26f, 1}, Rgba{0.72f, 0.77f, 0.84f, 1},
                                           Rgba{0.98f, 0.78f, 0.20f, 1}, Rgba{0.86f, 0.22f, 0.46f, 1}};
inline Rgba TierColor(int zeroBasedLevel) { return kTier[size_t(std::min(std::max(zeroBasedLevel, 0) / 3, 3))]; }

// Feedback.
inline constexpr Rgba kIncomeGreen{0.45f, 1.00f, 0.45f, 1};
inline constexpr Rgba kFlashWhite{1.0f, 1.0f, 1.0f, 1};
inline constexpr Rgba kCellHighlight{1.0f, 0.97f, 0.55f, 1};
inline constexpr std::array<Rgba, 6> kConfetti{Rgba{1.00f, 0.80f, 0.22f, 1}, Rgba{0.96f, 0.42f, 0.70f, 1},
                                               Rgba{0.25f, 0.55f, 0.95f, 1}, Rgba{0.24f, 0.78f, 0.38f, 1},
                                               Rgba{0.62f, 0.36f, 0.95f, 1}, Rgba{1.00f, 1.00f, 1.00f, 1}};

// What props frame a setting's lanes.
enum class PropKind { Meadow, Candy, Docks, Night };

// The look of one level setting.
struct SettingLook {
    PropKind props;
    Rgba skyTop, skyHorizon;
    bool stars;              // a night sky: stars and a moon
    Rgba ground, groundFar;  // near the board, and towards the enemy
    Rgba path, pathEdge;     // the lanes' trodden paths and their borders
    Rgba boardBase, cell, laneCell, mine;
    Rgba playerWall, enemyWall;
};

inline SettingLook LookOfSetting(const std::string& setting) {
    if (setting.find("candy") != std::string::npos)
        return {PropKind::Candy,          {0.98f, 0.62f, 0.82f, 1}, {1.00f, 0.90f, 0.80f, 1}, false,
                {0.99f, 0.78f, 0.86f, 1}, {0.93f, 0.68f, 0.84f, 1}, {1.00f, 0.95f, 0.86f, 1}, {0.86f, 0.46f, 0.66f, 1},
                {0.78f, 0.50f, 0.70f, 1}, {1.00f, 0.97f, 0.92f, 1}, {0.66f, 0.90f, 1.00f, 1}, {0.52f, 0.34f, 0.28f, 1},
                {0.70f, 0.78f, 1.00f, 1}, {0.98f, 0.58f, 0.58f, 1}};
    if (setting.find("docks") != std::string::npos)
        return {PropKind::Docks,          {0.36f, 0.62f, 0.92f, 1}, {0.84f, 0.92f, 0.96f, 1}, false,
                {0.66f, 0.52f, 0.36f, 1}, {0.58f, 0.45f, 0.32f, 1}, {0.84f, 0.74f, 0.56f, 1}, {0.44f, 0.33f, 0.22f, 1},
                {0.50f, 0.38f, 0.26f, 1}, {0.93f, 0.88f, 0.76f, 1}, {0.60f, 0.86f, 0.98f, 1}, {0.40f, 0.32f, 0.26f, 1},
                {0.66f, 0.74f, 0.90f, 1}, {0.86f, 0.50f, 0.46f, 1}};
    if (setting.find("night") != std::string::npos)
        return {PropKind::Night,          {0.03f, 0.04f, 0.12f, 1}, {0.16f, 0.14f, 0.34f, 1}, true,
                {0.22f, 0.30f, 0.42f, 1}, {0.18f, 0.22f, 0.36f, 1}, {0.44f, 0.46f, 0.58f, 1}, {0.14f, 0.16f, 0.26f, 1},
                {0.20f, 0.24f, 0.36f, 1}, {0.74f, 0.76f, 0.88f, 1}, {0.46f, 0.74f, 0.96f, 1}, {0.30f, 0.26f, 0.30f, 1},
                {0.50f, 0.58f, 0.86f, 1}, {0.76f, 0.40f, 0.46f, 1}};
    return {PropKind::Meadow,         {0.30f, 0.60f, 0.96f, 1}, {0.78f, 0.92f, 1.00f, 1}, false,
            {0.50f, 0.78f, 0.36f, 1}, {0.44f, 0.70f, 0.34f, 1}, {0.90f, 0.80f, 0.56f, 1}, {0.36f, 0.56f, 0.26f, 1},
            {0.40f, 0.62f, 0.28f, 1}, {0.95f, 0.92f, 0.80f, 1}, {0.60f, 0.86f, 0.98f, 1}, {0.45f, 0.36f, 0.30f, 1},
            {0.70f, 0.78f, 0.96f, 1}, {0.92f, 0.56f, 0.50f, 1}};
}

}  // namespace gumbrawl::palette

#pragma once
// Builds the three lanes of a level's setting scene at the shared layout
// numbers (walkable strips baked into one navmesh, lane-end triggers, enemy
// spawn points, inactive finisher cameras) and registers the lane unit and
// death-splash templates that UnitGenerator builds from.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Transform.h"
#include "engine/scene/Template.h"

namespace gumbrawl {

class Lane;
class MergeCellDroppable;
class UnitGenerator;

inline constexpr const char* kMeleeLaneUnitTemplate = "lane_unit_melee";
inline constexpr const char* kDeathSplashTemplates[] = {"death_splash_burst", "death_splash_drops"};
inline constexpr float kLaneUnitAgentRadius = 0.4f;
inline constexpr float kLaneCrowdInterval = 1.0f / 30.0f;  // seconds between updates of a large lane crowd
// More agents than this make a crowd large: twice the most a level's round
// was seen to hold (24 lane units, bot play of every level).
inline constexpr size_t kLaneCrowdIntervalAgents = 48;
// Lane units are drawn this much larger than the board's units: they fight
// far down the lanes, and must read at a phone's size.
inline constexpr float kLaneUnitModelScale = 1.5f;
// A lane unit's star label stands this high over its feet (just over the head).
inline constexpr float kLaneLabelHeight = 1.35f * kLaneUnitModelScale;
// Two melee fighters are drawn at least this far apart (centre to centre),
// face to face, whatever their agents' own spacing.
inline constexpr float kLaneFaceGap = 2.2f;
// Where a hit spark flies from: chest height, this far in front of the struck unit.
inline constexpr float kLaneSparkHeight = 0.8f * kLaneUnitModelScale;
inline constexpr float kLaneSparkReach = 0.35f * kLaneUnitModelScale;
// The lane unit's child that carries its model and its star label.
inline constexpr const char* kLaneUnitStanceName = "Stance";
// The star label a lane unit shows (the board's label template, when registered).
inline constexpr const char* kLaneUnitStatsTemplate = "unit_stats_label";  // the board's label

// Lanes Left, Mid, Right under settingRoot. Each input cell (may be null)
// sends its drops to its lane's CheckUnitDropped.
std::array<Lane*, 3> BuildLanes(engine::Transform* settingRoot, const std::array<MergeCellDroppable*, 3>& inputCells);

// The Melee lane unit, the death splashes, and the catalogue's class model
// ids ("model_<class>") as the unit models.
void RegisterLaneContent(engine::AssetDatabase& assets);

// Gives the generator its lane unit templates and splash templates, and the
// pooled hit sparks and death poofs under it.
void ConfigureLaneUnitGenerator(UnitGenerator& generator, const engine::AssetDatabase& assets);

}  // namespace gumbrawl

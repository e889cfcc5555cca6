#pragma once
// The two walls of a level setting: a row of "WallSegment" instances across
// the lanes at the player's and the enemy's wall line, each row driven by a
// WallAnimatorController, in the setting's colours: the player's a low blue
// fence that leaves the lanes in view, the enemy's a tall red-bannered
// rampart. A WallDebris on each wall throws stones when it falls. Called
// inside the setting scene's build.
#include "game/content/Palette.h"

namespace engine {
class Transform;
}

namespace gumbrawl {

class WallAnimatorController;

inline constexpr int kWallSegmentCount = 9;
inline constexpr float kWallSegmentSpacing = 1.0f;
inline constexpr float kPlayerWallHeightScale = 0.5f;

struct Walls {
    WallAnimatorController* player = nullptr;
    WallAnimatorController* enemy = nullptr;
};

// Both walls under `root`; the segments are children of their wall.
Walls BuildWalls(engine::Transform* root, const palette::SettingLook& look);

}  // namespace gumbrawl

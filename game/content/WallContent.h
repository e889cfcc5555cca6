#pragma once
// The two walls of a level setting: a row of "WallSegment" instances across
// the lanes at the player's and the enemy's wall line, each row driven by a
// WallAnimatorController. Called inside the setting scene's build.
namespace engine {
class Transform;
}

namespace gumbrawl {

class WallAnimatorController;

inline constexpr int kWallSegmentCount = 9;
inline constexpr float kWallSegmentSpacing = 1.0f;

struct Walls {
    WallAnimatorController* player = nullptr;
    WallAnimatorController* enemy = nullptr;
};

// Both walls under `root`; the segments are children of their wall.
Walls BuildWalls(engine::Transform* root);

}  // namespace gumbrawl

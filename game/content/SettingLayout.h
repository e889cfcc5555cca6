#pragma once
// Where things stand in a level's setting scene (world units, y up, the
// lanes running away from the camera along +z). The board, the lanes, the
// walls and the cameras are built from these numbers so that they line up.
#include <glm/vec3.hpp>

namespace gumbrawl::layout {

// Board cells: column x = 0..4 left to right, row y = 0..2 from the camera
// outwards (row 0 is scanned first by purchases).
inline constexpr float kCellSpacing = 1.45f;
inline constexpr float kCellSize = 1.3f;
inline constexpr float kBoardRow0Z = -6.2f;
inline glm::vec3 BoardCell(int x, int y) { return {(x - 2) * kCellSpacing, 0.0f, kBoardRow0Z + y * kCellSpacing}; }

// Lanes: Left, Mid, Right. Each starts at its input cell in front of the
// board and runs to the enemy wall.
inline constexpr float kLaneX[3] = {-2.9f, 0.0f, 2.9f};
inline constexpr float kLaneWidth = 2.6f;
inline constexpr float kLaneInputZ = -1.6f;
inline constexpr float kPlayerWallZ = -0.4f;
inline constexpr float kEnemyWallZ = 26.0f;
inline constexpr float kPlayerLaneEndZ = 0.2f;  // trigger volume an enemy reaches at the player's wall
inline constexpr float kEnemyLaneEndZ = 25.4f;  // trigger volume a player unit reaches at the enemy wall
inline constexpr float kEnemySpawnZ = 24.0f;
inline glm::vec3 LaneInputCell(int lane) { return {kLaneX[lane], 0.0f, kLaneInputZ}; }
inline glm::vec3 EnemySpawnPoint(int lane) { return {kLaneX[lane], 0.0f, kEnemySpawnZ}; }

// The mine sits beside the board on the right.
inline const glm::vec3 kMineCell{4.6f, 0.0f, kBoardRow0Z + kCellSpacing};

// Walkable ground for navigation: the lanes' strip between the two walls.
inline constexpr float kGroundMinX = -4.4f, kGroundMaxX = 4.4f;
inline constexpr float kGroundMinZ = -1.0f, kGroundMaxZ = 26.6f;

// The board camera: behind and high above the board, looking down the lanes
// so that the fights there are seen from above, not from behind.
inline const glm::vec3 kBoardCameraPosition{0.0f, 15.5f, -15.8f};
inline const glm::vec3 kBoardCameraTarget{0.0f, 0.0f, 3.6f};
inline constexpr float kBoardCameraFov = 60.0f;
// The drag surface: a flat plane at board height under everything.
inline constexpr float kDragSurfaceY = 0.0f;

}  // namespace gumbrawl::layout

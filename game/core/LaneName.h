#pragma once
// The three lanes of a level, left to right seen from the board; the value
// is the lane's index in every per-lane list (spawn points, input cells, waves).
#include <cstdint>

namespace gumbrawl {

enum class LaneName : int32_t { Left = 0, Mid = 1, Right = 2 };

}  // namespace gumbrawl

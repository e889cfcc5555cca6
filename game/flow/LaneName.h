#pragma once
// The three lanes; the value is the lane's index.
#include <cstdint>

namespace gumbrawl {

enum class LaneName : int32_t { Left = 0, Mid = 1, Right = 2 };

}  // namespace gumbrawl

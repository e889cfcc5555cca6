#pragma once
// What a chest slot shows: nothing yet (Blank), no chest (Empty), a chest
// unlocking or unlocked and waiting to be opened (InProgress), or a chest
// whose timer has not been started (Locked). Stored as a signed integer.
#include <cstdint>

namespace gumbrawl {

enum class ChestSlotState : int32_t { Blank = -1, Empty = 0, InProgress = 1, Locked = 2 };

}  // namespace gumbrawl

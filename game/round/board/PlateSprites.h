#pragma once
// The plate pictures of the unit stat labels, one per zero-based star level.
// A shared read-only asset made by the board content.
#include <vector>

#include "engine/ui/Sprite.h"

namespace gumbrawl {

struct PlateSprites {
    std::vector<engine::Sprite> Sprites;
};

}  // namespace gumbrawl

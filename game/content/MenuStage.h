#pragma once
// The main menu's stage behind the lineup: a pleated curtain with a purple
// valance and a row of marquee bulbs, a soft spot of light on the curtain
// behind each platform, and the boards the platforms stand on. Scenery only:
// it has no colliders, so taps still reach the units alone.
#include "engine/core/Transform.h"

namespace gumbrawl {

// Builds the stage under `root`; `slotX` gives a platform's x for slot 0..4.
void BuildMenuStage(engine::Transform* root, float (*slotX)(int slot));

}  // namespace gumbrawl

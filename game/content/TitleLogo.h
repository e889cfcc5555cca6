#pragma once
// The game's title drawn as a logo: chunky gold letters that bounce along an
// arc, each with a dark outline, a drop shadow and a shine on its upper half,
// and a few sparkles. Built from UI rectangles and text alone.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace gumbrawl {

// The logo in a rectangle named "Title" (anchored like CreateRect); the
// letters are scaled to fill its width.
engine::RectTransform* BuildTitleLogo(engine::Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                      const std::string& title = "GUMBRAWL");

}  // namespace gumbrawl

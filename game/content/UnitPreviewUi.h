#pragma once
// The unit model preview widget: a raw image showing the preview camera's
// render texture, with the UnitModelUIRenderer on it (so it takes the
// widget's drags), and under it the 3-D rig (camera, lit pedestal, model
// parent) far below the playing field on the preview layer. The unit details
// screen places it; the rig lives and dies with the widget.
#include <glm/vec2.hpp>

#include "engine/core/Transform.h"
#include "game/meta/UnitModelUIRenderer.h"

namespace gumbrawl {

// Layer that only the preview camera draws (and every other camera may leave out).
inline constexpr int kUnitPreviewLayer = 12;
// Where the rig stands: beyond any scene camera's far plane.
inline constexpr glm::vec3 kUnitPreviewRigPosition{0.0f, -2500.0f, 0.0f};

// Builds the widget under `uiParent` at `position` from `anchor` (canvas
// units), `size` big. The preview starts switched off; ShowcaseUnit turns it on.
UnitModelUIRenderer* BuildUnitPreview(engine::Transform* uiParent, glm::vec2 anchor, glm::vec2 position,
                                      glm::vec2 size);

}  // namespace gumbrawl

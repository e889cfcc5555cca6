#pragma once
// Small health bars over the lane units, drawn once a unit is hurt: one
// graphic on the units' label canvas walks the board's lanes as it draws and
// adds a dark back and a coloured fill per hurt unit, just over its star
// label. One draw path for every unit, nothing kept per unit and nothing
// allocated per frame. Made once, beside the label root, by the lane effects.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace gumbrawl {

class LaneHealthBars : public engine::Graphic {
public:
    static constexpr const char* kObjectName = "LaneHealthBars";
    LaneHealthBars() { raycastTarget = false; }

    glm::vec2 size{64.0f, 11.0f};  // the fill, canvas units
    float border = 3.0f;           // the dark back around it, canvas units
    float lift = 2.0f;             // over the star label's anchor (the head, under the plate), canvas units
    glm::vec4 backColor{0.10f, 0.11f, 0.20f, 0.85f};
    glm::vec4 playerColor{0.35f, 0.85f, 0.35f, 1.0f};
    glm::vec4 enemyColor{0.95f, 0.30f, 0.28f, 1.0f};

    // The bars on a canvas beside `labelRoot` (the units' label canvas), made on the first call.
    static LaneHealthBars* EnsureBeside(engine::Transform* labelRoot);

    void Populate(engine::UiDrawList& list, const engine::UiRect& screenRect, float scale) const override;
};

}  // namespace gumbrawl

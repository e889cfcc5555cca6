#pragma once
// Keeps the main menu's lineup inside screens narrower than the 1080 x 1920
// reference (phones of 19.5:9 and taller): there the menu camera's vertical
// angle grows so its horizontal one stays what it is at the reference; at the
// reference and on wider screens the authored angle holds. On the menu
// camera's object, added by the main-menu setting's builder.
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class MenuCameraFit : public engine::Behaviour {
public:
    float authoredFieldOfView = 38.0f;  // vertical degrees at the reference screen

protected:
    // Frame step 7 (late update), before the frame draws: follows resizes and rotations.
    void LateUpdate() override;
};

}  // namespace gumbrawl

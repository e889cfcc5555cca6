#pragma once
// A soft dark disc on the ground under the object, offset along the sun's
// direction: the cheap shadow every unit carries. `radius` in world units;
// strength follows the ramp shadow globals.
#include "engine/core/Behaviour.h"

namespace engine {

class BlobShadow : public Behaviour {
public:
    float radius = 0.5f;
    float opacity = 0.45f;
    int renderSlot = -1;  // place in the render step's list of enabled shadows (internal)

protected:
    void OnEnable() override;  // joins the render step's list
    void OnDisable() override;
};

}  // namespace engine

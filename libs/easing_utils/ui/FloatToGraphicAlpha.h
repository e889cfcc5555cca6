#pragma once
// Sets the opacity of the graphic on its object (image or text) to a number;
// the colour stays.
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace Tovik::EasingUtils {

class FloatToGraphicAlpha : public engine::Behaviour {
public:
    void FloatChanged(float value) {
        if (auto* g = GetComponent<engine::Graphic>()) g->color.a = value;
    }
};

}  // namespace Tovik::EasingUtils

#pragma once
// Colours the graphic on its object between two colours by a number in 0..1.
#include <algorithm>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace Tovik::EasingUtils {

class LerpColorByFloat : public engine::Behaviour {
public:
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};

    void AlphaChanged(float value) {
        if (auto* g = GetComponent<engine::Graphic>())
            g->color = startColor + (endColor - startColor) * std::clamp(value, 0.0f, 1.0f);
    }
};

}  // namespace Tovik::EasingUtils

#pragma once
// Value receivers that turn a number into a vector between two authored ends
// (unclamped) and apply it: world position, world rotation angles, local
// scale, or a scene event with a 2-D or 3-D vector. Bind FloatChanged to a
// float event such as EaseFloat's.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace Tovik::EasingUtils {

class FloatToVectorLerp : public engine::Behaviour {
public:
    glm::vec3 startValue{0.0f};
    glm::vec3 endValue{1.0f};

    void FloatChanged(float value) { VectorChanged(startValue + (endValue - startValue) * value); }

protected:
    virtual void VectorChanged(const glm::vec3& v) { (void)v; }
};

}  // namespace Tovik::EasingUtils

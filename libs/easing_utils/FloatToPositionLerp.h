#pragma once
// Moves the object's world position along the vector a number selects.
// Bind FloatChanged to a float event (EaseFloat's value event).
#include "libs/easing_utils/FloatToVectorLerp.h"

namespace Tovik::EasingUtils {

class FloatToPositionLerp : public FloatToVectorLerp {
protected:
    void VectorChanged(const glm::vec3& v) override { transform()->SetPosition(v); }
};

}  // namespace Tovik::EasingUtils

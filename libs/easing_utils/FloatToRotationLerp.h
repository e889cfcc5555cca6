#pragma once
// Turns the object to the world rotation angles (degrees) a number selects.
// Bind FloatChanged to a float event (EaseFloat's value event).
#include "libs/easing_utils/FloatToVectorLerp.h"

namespace Tovik::EasingUtils {

class FloatToRotationLerp : public FloatToVectorLerp {
protected:
    void VectorChanged(const glm::vec3& v) override { transform()->SetEulerAngles(v); }
};

}  // namespace Tovik::EasingUtils

#pragma once
// Sets the object's local scale to the vector a number selects.
// Bind FloatChanged to a float event (EaseFloat's value event).
#include "libs/easing_utils/FloatToVectorLerp.h"

namespace Tovik::EasingUtils {

class FloatToScaleLerp : public FloatToVectorLerp {
protected:
    void VectorChanged(const glm::vec3& v) override { transform()->SetLocalScale(v); }
};

}  // namespace Tovik::EasingUtils

#pragma once
// Sends the vector a number selects to a scene event.
// Bind FloatChanged to a float event (EaseFloat's value event).
#include "libs/easing_utils/FloatToVectorLerp.h"

namespace Tovik::EasingUtils {

class FloatToVector3Lerp : public FloatToVectorLerp {
public:
    engine::SceneEvent<glm::vec3> onVectorChanged;

protected:
    void VectorChanged(const glm::vec3& v) override { onVectorChanged.Invoke(v); }
};

}  // namespace Tovik::EasingUtils

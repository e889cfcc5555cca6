#pragma once
// Sends the x and y of the vector a number selects to a scene event.
// Bind FloatChanged to a float event (EaseFloat's value event).
#include "libs/easing_utils/FloatToVectorLerp.h"

namespace Tovik::EasingUtils {

class FloatToVector2Lerp : public FloatToVectorLerp {
public:
    engine::SceneEvent<glm::vec2> onVectorChanged;

protected:
    void VectorChanged(const glm::vec3& v) override { onVectorChanged.Invoke(glm::vec2(v)); }
};

}  // namespace Tovik::EasingUtils

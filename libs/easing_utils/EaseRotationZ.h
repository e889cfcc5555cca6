#pragma once
// Eases the world rotation about z between two angles (degrees), keeping x
// and y. The ends cannot be changed while a run is going.
#include <algorithm>

#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class EaseRotationZ : public EasingExecutable {
public:
    float _startRotation = 0;
    float _endRotation = 0;

    void SetStartRotation(float degrees) {
        if (!isRunning) _startRotation = degrees;
    }
    void SetEndRotation(float degrees) {
        if (!isRunning) _endRotation = degrees;
    }

protected:
    void EasingUpdate(float a) override {
        a = std::clamp(a, 0.0f, 1.0f);
        glm::vec3 e = transform()->eulerAngles();
        e.z = _startRotation + (_endRotation - _startRotation) * a;
        transform()->SetEulerAngles(e);
    }
};

}  // namespace Tovik::EasingUtils

#pragma once
// A jitter of the local position in the x-y plane around the position the
// object had on creation; optionally fading to nothing over fadeDuration
// (-1: shakes until disabled). Each run adds a shake loop.
#include <glm/glm.hpp>

#include "libs/easing_utils/Executable.h"

namespace Tovik::EasingUtils {

class ShakeTransformXY : public Executable {
public:
    float amplitude = 0.2f;
    float frequency = 300.0f;
    float fadeDuration = -1.0f;

    float CurrentAmplitude() const { return currentAmplitude; }
    const glm::vec3& DefaultPos() const { return defaultPos; }

protected:
    void Awake() override { defaultPos = transform()->localPosition(); }
    void OnDisable() override;
    void Execute(bool straight) override;

private:
    engine::Routine ShakeLoop();
    engine::Routine FadeLoop();
    glm::vec3 defaultPos{0.0f};
    float currentAmplitude = 0;
};

}  // namespace Tovik::EasingUtils

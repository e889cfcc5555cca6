#pragma once
// A breathing scale around the scale the object had on creation. A straight
// run starts pulsing after startDelay seconds of game time; a reverse run
// stops it and restores the scale.
#include <glm/glm.hpp>

#include "libs/easing_utils/Executable.h"

namespace Tovik::EasingUtils {

class PulseScale : public Executable {
public:
    float amplitude = 0.05f;
    float frequency = 15.0f;
    float startDelay = 0.0f;

    bool CanPulse() const { return canPulse; }

protected:
    void Awake() override { awakeScale = transform()->localScale(); }
    void Update() override;
    void Execute(bool straight) override;

private:
    engine::Routine DelayedStart();
    glm::vec3 awakeScale{1.0f};
    bool canPulse = false;
    float startTime = 0;
};

}  // namespace Tovik::EasingUtils

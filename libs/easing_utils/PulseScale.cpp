/*
 * Adds the same sine offset to all three axes each frame while canPulse is set; Execute and the
 * delayed start switch that flag.
 */
#include "libs/easing_utils/PulseScale.h"

#include <cmath>

#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"

namespace Tovik::EasingUtils {
namespace {
constexpr float kPi = 3.14159265358979323846f;
float Now() { return static_cast<float>(engine::Time::timeSinceLevelLoad()); }
}  // namespace

void PulseScale::Execute(bool straight) {
    if (straight) {
        if (gameObject()->activeInHierarchy()) StartRoutine(DelayedStart());
        return;
    }
    // Also cancels a start still waiting out its delay, which would otherwise turn pulsing on
    // after the stop.
    StopAllRoutines();
    canPulse = false;
    transform()->SetLocalScale(awakeScale);
}

engine::Routine PulseScale::DelayedStart() {
    co_await engine::WaitForSeconds(startDelay);
    startTime = Now();
    canPulse = true;
}

void PulseScale::Update() {
    if (!canPulse) return;
    // With frequency 15 a cycle lasts 2 * pi * pi / 15, about 1.32 seconds.
    transform()->SetLocalScale(awakeScale +
                               glm::vec3(1.0f) * amplitude * std::sin((Now() - startTime) * frequency / kPi));
}

}  // namespace Tovik::EasingUtils

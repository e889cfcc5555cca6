/*
 * Jitters an object's local position by running up to two routines that meet in currentAmplitude:
 * FadeLoop lowers it frame by frame, and ShakeLoop reads it when it picks a new direction. Execute
 * resets it before starting them, and OnDisable stops them.
 */
#include "libs/easing_utils/ShakeTransformXY.h"

#include <algorithm>

#include "engine/core/Awaitables.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Tovik::EasingUtils {

void ShakeTransformXY::Execute(bool) {
    currentAmplitude = amplitude;
    StartRoutine(ShakeLoop());
    if (fadeDuration > 0.0f) StartRoutine(FadeLoop());
}

void ShakeTransformXY::OnDisable() {
    StopAllRoutines();
    currentAmplitude = amplitude;
}

engine::Routine ShakeTransformXY::ShakeLoop() {
    co_await engine::NextFrame{};
    while (isActiveAndEnabled() && amplitude > 0.0f) {
        glm::vec2 dir = engine::Random::insideUnitCircle();
        const float len = glm::length(dir);
        dir = len > 1e-6f ? dir / len : glm::vec2(1.0f, 0.0f);
        const glm::vec3 offset = glm::vec3(dir, 0.0f) * currentAmplitude;
        float a = 0.0f;
        while (true) {
            // The object slides from defaultPos to the offset as a goes from 0 to 1: with
            // frequency 30 and 0.02 s frames, a is 0.6, then 1.2, so a swing takes two frames.
            a += engine::Time::deltaTime() * frequency;
            transform()->SetLocalPosition(defaultPos + offset * std::min(a, 1.0f));
            co_await engine::NextFrame{};
            if (a > 1.0f) break;
        }
    }
}

engine::Routine ShakeTransformXY::FadeLoop() {
    float elapsed = 0.0f;
    while (elapsed <= fadeDuration) {
        currentAmplitude = amplitude + (0.0f - amplitude) * std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    currentAmplitude = 0.0f;
}

}  // namespace Tovik::EasingUtils

/*
 * Update turns the object every frame, while Execute and Fade only set the strength and restart
 * the cosine's clock. The smoothed wobble therefore keeps moving at zero strength and shows once a
 * run raises it. The run direction is ignored.
 */
#include "libs/easing_utils/ShakeRotationZ.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"

namespace Tovik::EasingUtils {
namespace {
constexpr float kPi = 3.14159265358979323846f;
float Now() { return static_cast<float>(engine::Time::timeSinceLevelLoad()); }
}  // namespace

void ShakeRotationZ::Awake() { startRotation = transform()->localEulerAngles().z; }

void ShakeRotationZ::Update() {
    targetRotation = std::cos((Now() - startTime) * frequency / kPi) * amplitude;
    // Clamped so a long frame lands on the target instead of overshooting: at speed 5, a 0.3 s
    // frame gives 1.5, cut to 1.
    const float k = std::clamp(lerpSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    currentRotation += (targetRotation - currentRotation) * k;
    glm::vec3 e = transform()->localEulerAngles();
    e.z = startRotation + currentRotation * amplitudeAlpha;
    transform()->SetLocalEulerAngles(e);
}

void ShakeRotationZ::OnDisable() { transform()->SetLocalEulerAngles({0.0f, 0.0f, startRotation}); }

void ShakeRotationZ::Execute(bool) {
    // Without a fade-out the strength goes straight to 1 and Fade is not started.
    if (fadeOutTime <= 0.0f) {
        startTime = Now();
        amplitudeAlpha = 1.0f;
        return;
    }
    if (_fade.IsValid()) StopRoutine(_fade);
    amplitudeAlpha = 0.0f;
    startTime = Now();
    _fade = StartRoutine(Fade());
}

engine::Routine ShakeRotationZ::Fade() {
    const float begin = Now();
    while (true) {
        const float elapsed = Now() - begin;
        // With fades of 0.2 and 0.3 s, the strength is 0.5 at 0.1 s, 0.5 again at 0.35 s and 0
        // from 0.5 s on.
        if (elapsed < fadeInTime) {
            amplitudeAlpha = fadeInTime > 0.0f ? elapsed / fadeInTime : 1.0f;
        } else if (elapsed < fadeInTime + fadeOutTime) {
            amplitudeAlpha = 1.0f - (elapsed - fadeInTime) / fadeOutTime;
        } else {
            amplitudeAlpha = 0.0f;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace Tovik::EasingUtils

#pragma once
// A wobble about the local z axis that fades in and out after each run.
// The wobble follows a cosine of level time; its strength (amplitudeAlpha)
// rises over fadeInTime and falls over fadeOutTime.
#include "libs/easing_utils/Executable.h"

namespace Tovik::EasingUtils {

class ShakeRotationZ : public Executable {
public:
    float fadeInTime = 0.2f;
    float fadeOutTime = 0.3f;
    float amplitude = 15.0f;  // degrees
    float frequency = 15.0f;
    float lerpSpeed = 5.0f;

    float FadeTime() const { return fadeInTime + fadeOutTime; }
    float AmplitudeAlpha() const { return amplitudeAlpha; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Execute(bool straight) override;

private:
    engine::Routine Fade();
    float amplitudeAlpha = 0;
    float targetRotation = 0;
    float startTime = 0;
    float currentRotation = 0;
    float startRotation = 0;
    engine::RoutineHandle _fade;
};

}  // namespace Tovik::EasingUtils

#pragma once
// Field-of-view conversions for fitting a view authored for a 1080 x 1920
// portrait screen to other screen shapes. Angles in degrees; aspect is
// width / height.
#include "engine/camera/Camera.h"

namespace gumbrawl {

class CameraFOVCalculator {
public:
    static constexpr float expextedResolutionX = 1080.0f;
    static constexpr float expextedResolutionY = 1920.0f;
    static constexpr float expectedHorisontalFOV = 46.39f;

    // Keeps the horizontal angle the camera's field of view had at 1080 x 1920.
    static void FixCameraRuntime(engine::Camera& camera);
    // Applies FixCameraFOV to the main camera, when there is one.
    static void FixCamera();
    static float calcVertivalFOV(float hFOVInDeg, float aspectRatio);
    static float GetHorizontalAngle(const engine::Camera& camera);
    static float GetHorizontalAngle(float fieldOfView, float aspect);

private:
    // Sets the vertical angle that shows 46.39 degrees across at the camera's aspect.
    static void FixCameraFOV(engine::Camera& camera);
};

}  // namespace gumbrawl

/*
 * Converts between vertical and horizontal angles through the tangent of the half angle, which
 * scales with the aspect. A vertical 90 degrees at 1080 / 1920 = 0.5625 gives about 58.7 across.
 */
#include "game/round/CameraFOVCalculator.h"

#include <glm/glm.hpp>

#include <cmath>

namespace gumbrawl {

float CameraFOVCalculator::GetHorizontalAngle(float fieldOfView, float aspect) {
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(fieldOfView) * 0.5f) * aspect));
}

float CameraFOVCalculator::GetHorizontalAngle(const engine::Camera& camera) {
    return GetHorizontalAngle(camera.fieldOfView, camera.aspect());
}

float CameraFOVCalculator::calcVertivalFOV(float hFOVInDeg, float aspectRatio) {
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(hFOVInDeg) * 0.5f) / aspectRatio));
}

void CameraFOVCalculator::FixCameraFOV(engine::Camera& camera) {
    camera.fieldOfView = calcVertivalFOV(expectedHorisontalFOV, camera.aspect());
}

void CameraFOVCalculator::FixCamera() {
    if (engine::Camera* main = engine::Camera::main()) FixCameraFOV(*main);
}

// Takes the current value as the one authored for the reference screen, so a second call on its
// own result would convert it again, except at the reference aspect.
void CameraFOVCalculator::FixCameraRuntime(engine::Camera& camera) {
    const float horizontal = GetHorizontalAngle(camera.fieldOfView, expextedResolutionX / expextedResolutionY);
    camera.fieldOfView = calcVertivalFOV(horizontal, camera.aspect());
}

}  // namespace gumbrawl

/*
 * Recomputes the camera's vertical angle from the current aspect on every late update, so a change
 * of screen shape is followed.
 */
#include "game/meta/MenuCameraFit.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "game/round/CameraFOVCalculator.h"

namespace gumbrawl {

void MenuCameraFit::Fit() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    const float aspect = camera->aspect();
    if (!(aspect > 0.0f)) return;  // no screen yet
    const float authoredAspect = CameraFOVCalculator::expextedResolutionX / CameraFOVCalculator::expextedResolutionY;
    const float across = CameraFOVCalculator::GetHorizontalAngle(authoredFieldOfView, authoredAspect);
    // The larger angle wins: a screen wider than the authored one keeps the authored angle, and a
    // narrower one gets more height.
    camera->fieldOfView = std::max(authoredFieldOfView, CameraFOVCalculator::calcVertivalFOV(across, aspect));
}

}  // namespace gumbrawl

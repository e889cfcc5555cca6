/*
 * Recomputes the menu camera's vertical angle from the current screen shape on every late update.
 */
#include "game/content/MenuCameraFit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/round/CameraFOVCalculator.h"

namespace gumbrawl {

void MenuCameraFit::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    constexpr float reference = CameraFOVCalculator::expextedResolutionX / CameraFOVCalculator::expextedResolutionY;
    const float aspect = camera->aspect();
    // Written as a negated test so that an aspect of zero or NaN also falls back to the authored
    // angle.
    if (!(aspect > 0.0f) || aspect >= reference) {
        camera->fieldOfView = authoredFieldOfView;
        return;
    }
    const float across = CameraFOVCalculator::GetHorizontalAngle(authoredFieldOfView, reference);
    camera->fieldOfView = CameraFOVCalculator::calcVertivalFOV(across, aspect);
}

}  // namespace gumbrawl

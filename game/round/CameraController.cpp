/*
 * Passes shakes, view switches and calibration on to the wired cameras and shake source. A
 * reference that is not set is skipped, so a partly wired scene still works.
 */
#include "game/round/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace gumbrawl {

void CameraController::ShakeCamera(float force) {
    if (_shakeSource) _shakeSource->GenerateImpulse(force * _shakeMultuplier);
}

void CameraController::SetDistancedCameraActive(bool state) {
    if (_camBoardViewDistanced) _camBoardViewDistanced->gameObject()->SetActive(state);
}

void CameraController::CalibtrateBoardCamera(const engine::Camera& camera) {
    const engine::Transform* source = camera.transform();
    const glm::vec3 position = source->position();
    const glm::quat rotation = source->rotation();
    if (_camBoardView) {
        _camBoardView->transform()->SetPosition(position);
        _camBoardView->transform()->SetRotation(rotation);
        _camBoardView->fieldOfView = camera.fieldOfView;
    }
    if (_camBoardViewDistanced) {
        // Moves back along the viewing direction, so with a distance of 2 this view sits two units
        // behind the board view and looks the same way.
        _camBoardViewDistanced->transform()->SetPosition(position - source->forward() * distancingDistance);
        _camBoardViewDistanced->transform()->SetRotation(rotation);
        _camBoardViewDistanced->fieldOfView = camera.fieldOfView;
    }
}

}  // namespace gumbrawl

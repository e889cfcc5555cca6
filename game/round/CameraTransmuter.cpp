/*
 * Copies a flagged camera's view to the board cameras at start, then removes its object.
 */
#include "game/round/CameraTransmuter.h"

#include "engine/core/GameObject.h"
#include "game/round/CameraController.h"

namespace gumbrawl {

CameraTransmuter::CameraTransmuter() {
    OnVirtualization.AddListener([](engine::VirtualCamera*) {});
    OnDevirtualization.AddListener([](engine::Camera*) {});
}

void CameraTransmuter::Start() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!isMainBoardCamera) return;
    if (auto* controller = CameraController::Instance(); controller && camera)
        controller->CalibtrateBoardCamera(*camera);
    // Comes after the calibration, which reads this object's transform, and runs even if no
    // controller was found.
    engine::Object::Destroy(gameObject());
}

}  // namespace gumbrawl

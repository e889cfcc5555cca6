#pragma once
// Marks a level scene's authored camera. On its first frame a main board
// camera hands its placement to the CameraController's views and removes its
// whole object; one without the flag stays and does nothing.
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"

namespace gumbrawl {

class CameraTransmuter : public engine::Behaviour {
public:
    CameraTransmuter();
    bool isMainBoardCamera = false;
    engine::SceneEvent<engine::VirtualCamera*> OnVirtualization;
    engine::SceneEvent<engine::Camera*> OnDevirtualization;

protected:
    void Start() override;  // step 3, first frame
};

}  // namespace gumbrawl

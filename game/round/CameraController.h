#pragma once
// Owns the board's two virtual cameras (the board view and the pulled-back
// view used while dragging) and the shake source. A scene singleton of the
// board scene; the content builder sets its fields.
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "game/core/MonoPseudoSingleton.h"

namespace gumbrawl {

class CameraController : public MonoPseudoSingleton<CameraController> {
public:
    engine::Ref<engine::CameraBrain> _brain;
    engine::Ref<engine::VirtualCamera> _camBoardView;
    engine::Ref<engine::VirtualCamera> _camBoardViewDistanced;
    float distancingDistance = 2.0f;
    engine::Ref<engine::ImpulseSource> _shakeSource;
    float _testForce = 10.0f;
    float _shakeMultuplier = 1.0f;

    engine::CameraBrain* Brain() const { return _brain.Get(); }
    engine::VirtualCamera* ActiveVirtualCamera() const { return _brain ? _brain->ActiveVirtualCamera() : nullptr; }

    // An impulse of force x _shakeMultuplier.
    void ShakeCamera(float force);
    // Shows (true) or hides the distanced view; the brain blends to or from it.
    void SetDistancedCameraActive(bool state);
    // Copies a real camera's placement and field of view onto both views.
    void CalibtrateBoardCamera(const engine::Camera& camera);

private:
    void TakeAHit() { ShakeCamera(_testForce); }
};

}  // namespace gumbrawl

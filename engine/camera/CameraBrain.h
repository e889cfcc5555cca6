#pragma once
// Sits on the real Camera and drives it: each LateUpdate it picks the best
// virtual camera, blends position, rotation and field of view to it over
// `defaultBlend.time` seconds (ease in-out, real time, so slow motion and a
// paused game do not stretch a blend), and adds the running impulse shakes.
#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"

namespace engine {

class VirtualCamera;

struct CameraBlendDefinition {
    enum class Style { Cut, EaseInOut, Linear };
    Style style = Style::EaseInOut;
    float time = 2.0f;  // seconds
};

class CameraBrain : public Behaviour {
public:
    CameraBlendDefinition defaultBlend;
    bool ignoreTimeScale = true;
    float impulseGain = 0.05f;  // world units of displacement per unit of force

    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blendDuration > 0.0f && _blendElapsed < _blendDuration; }
    // The state written to the camera last frame (without the shake).
    const CameraState& output() const { return _output; }
    // Runs the brain now with the given delta (LateUpdate calls it).
    void ManualUpdate(float deltaTime);

protected:
    void LateUpdate() override;  // step 7

private:
    Ref<VirtualCamera> _active;
    bool _hasOutput = false;
    CameraState _output, _blendFrom;
    float _blendElapsed = 0.0f, _blendDuration = 0.0f;
};

}  // namespace engine

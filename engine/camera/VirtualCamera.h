#pragma once
// A placement the real camera can take: its own transform plus a field of view
// and a priority. The brain shows the active, enabled virtual camera with the
// highest priority (the most recently enabled wins a tie) and blends to it.
// Activating or deactivating the object is how game code switches views.
#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"

namespace engine {

class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    float fieldOfView = 60.0f;  // vertical, degrees

    CameraState State() const;
    uint64_t activationOrder() const { return _activation; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t _activation = 0;
};

}  // namespace engine

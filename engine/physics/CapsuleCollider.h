#pragma once
// A capsule collider: `height` end to end (caps included) along a local axis
// (`direction` 0 = x, 1 = y, 2 = z) and a `radius`. The world radius follows the
// larger scale across the axis, the height the scale along it.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float value) {
        _radius = value;
        MarkShapeDirty();
    }
    float height() const { return _height; }
    void SetHeight(float value) {
        _height = value;
        MarkShapeDirty();
    }
    int direction() const { return _direction; }
    // Values outside 0..2 are clamped.
    void SetDirection(int value);

protected:
    WorldShape ComputeShape(const glm::mat4& localToWorld) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine

#pragma once
// A sphere collider. The world radius is the local radius times the largest
// axis of the object's world scale, so a sphere stays a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float value) {
        _radius = value;
        MarkShapeDirty();
    }

protected:
    WorldShape ComputeShape(const glm::mat4& localToWorld) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine

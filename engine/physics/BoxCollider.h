#pragma once
// A box collider: `size` in the object's local space around `center`. Under
// rotated and scaled parents it becomes an oriented box in the world.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& value) {
        _size = value;
        MarkShapeDirty();
    }

protected:
    WorldShape ComputeShape(const glm::mat4& localToWorld) const override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine

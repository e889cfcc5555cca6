#pragma once
// Base of the query-only colliders: a shape on its object's layer, solid or a
// trigger volume, that the physics world of the running World can find. It is
// registered while its object is active and the collider enabled; its world
// shape follows the object's transform (scaled and rotated parents included).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);

    // Centre of the shape in the object's local space.
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& value);

    // World-space axis-aligned box around the shape, current with the transform.
    Bounds bounds() const { return worldShape().aabb; }
    const WorldShape& worldShape() const;

    // Number given at creation; physics queries list colliders in this order.
    uint64_t creationOrder() const { return _creationOrder; }

    // Internal: recomputes the world shape if the transform or a parameter
    // changed; true when it did.
    bool RefreshShape() const;
    // Increases each time the world shape is recomputed.
    uint64_t shapeStamp() const { return _shapeStamp; }
    int proxyIndex = -1;  // slot in the physics world while registered

    void InternalAwake() override;
    void InternalActivated() override;
    void InternalDeactivated(bool destroying) override;
    void InternalDestroy() override;

protected:
    Collider();
    virtual WorldShape ComputeShape(const glm::mat4& localToWorld) const = 0;
    void MarkShapeDirty();

    // Columns of a world matrix split into unit axes and their lengths.
    static void SplitAxes(const glm::mat4& m, glm::mat3& axes, glm::vec3& lengths);

private:
    friend class PhysicsWorld;
    void UpdateRegistration();
    bool _enabled = true;
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    uint64_t _creationOrder;
    PhysicsWorld* _physics = nullptr;
    mutable WorldShape _shape;
    mutable uint64_t _shapeVersion = 0;
    mutable bool _shapeDirty = true;
    mutable uint64_t _shapeStamp = 0;
};

}  // namespace engine

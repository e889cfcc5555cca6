/*
 * Keeps a collider's registration in step with its enabled and active state, and turns its local
 * parameters and the object's matrix into a world shape on demand. Setters only mark the shape
 * dirty; RefreshShape recomputes it when next asked, through the ComputeShape of the box, sphere
 * or capsule, and raises a stamp that the physics world compares with its own copy. A non-null
 * _physics means registered; Unregister clears it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
uint64_t g_nextCreationOrder = 1;
}

Collider::Collider() : _creationOrder(g_nextCreationOrder++) {}

Collider::~Collider() {
    if (_physics) _physics->Unregister(this);
}

bool Collider::isActiveAndEnabled() const {
    return _enabled && _awakened && gameObject()->activeInHierarchy() && !gameObject()->destroying();
}

void Collider::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    UpdateRegistration();
}

void Collider::SetIsTrigger(bool value) {
    _isTrigger = value;
    MarkShapeDirty();  // the trigger pass re-tests pairs whose shapes changed
}

void Collider::SetCenter(const glm::vec3& value) {
    _center = value;
    MarkShapeDirty();
}

// The count makes the physics world's next sync walk the colliders; with the flag alone, a resized
// but unmoved collider could keep its old box in the tree.
void Collider::MarkShapeDirty() {
    _shapeDirty = true;
    Transform::CountWatchedMove();
}

void Collider::InternalAwake() { _awakened = true; }
void Collider::InternalActivated() { UpdateRegistration(); }
void Collider::InternalDeactivated(bool) {
    if (_physics) _physics->Unregister(this);
}
// Deactivation, destruction and the destructor can follow one another; since Unregister clears
// _physics, only the first does the work.
void Collider::InternalDestroy() {
    if (_physics) _physics->Unregister(this);
}

void Collider::UpdateRegistration() {
    const bool want = isActiveAndEnabled();
    if (want && !_physics) {
        _physics = &World::Current().Service<PhysicsWorld>();
        _physics->Register(this);
    } else if (!want && _physics) {
        _physics->Unregister(this);
    }
}

const WorldShape& Collider::worldShape() const {
    RefreshShape();
    return _shape;
}

bool Collider::RefreshShape() const {
    const Transform* t = transform();
    if (!_shapeDirty && t->version() == _shapeVersion) return false;
    _shape = ComputeShape(t->localToWorldMatrix());
    _shapeVersion = t->version();
    _shapeDirty = false;
    ++_shapeStamp;
    return true;
}

void Collider::SplitAxes(const glm::mat4& m, glm::mat3& axes, glm::vec3& lengths) {
    // Gram-Schmidt keeps the box a true box when a non-uniform parent scale
    // shears a rotated child; without shear the axes are the matrix columns.
    glm::vec3 c[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
    const glm::vec3 unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Lengths come from the raw columns, before shear is removed: columns (2, 0, 0) and (1, 1, 0)
    // give 2 and about 1.41, with axes x and y.
    for (int i = 0; i < 3; ++i) lengths[i] = glm::length(c[i]);
    glm::vec3 a0 = lengths[0] > 1e-12f ? c[0] / lengths[0] : unit[0];
    glm::vec3 a1 = c[1] - glm::dot(c[1], a0) * a0;
    // A column that is zero or parallel to a0 leaves nothing to normalize, so a perpendicular is
    // built from a unit vector that is not close to a0.
    if (glm::length(a1) > 1e-12f) a1 = glm::normalize(a1);
    else a1 = glm::normalize(glm::cross(a0, std::abs(a0.x) < 0.9f ? unit[0] : unit[1]));
    glm::vec3 a2 = glm::cross(a0, a1);
    if (glm::dot(a2, c[2]) < 0) a2 = -a2;
    axes = glm::mat3(a0, a1, a2);
}

WorldShape BoxCollider::ComputeShape(const glm::mat4& m) const {
    glm::mat3 axes;
    glm::vec3 lengths;
    SplitAxes(m, axes, lengths);
    const glm::vec3 worldCenter = glm::vec3(m * glm::vec4(center(), 1.0f));
    return ShapeMath::MakeBox(worldCenter, axes, glm::abs(_size) * lengths * 0.5f);
}

WorldShape SphereCollider::ComputeShape(const glm::mat4& m) const {
    glm::mat3 axes;
    glm::vec3 lengths;
    SplitAxes(m, axes, lengths);
    const glm::vec3 worldCenter = glm::vec3(m * glm::vec4(center(), 1.0f));
    const float scale = std::max({lengths.x, lengths.y, lengths.z});
    // A sphere is a capsule whose ends coincide; radius 0.5 under scale (1, 2, 1) becomes 1.
    return ShapeMath::MakeCapsule(worldCenter, worldCenter, std::abs(_radius) * scale);
}

void CapsuleCollider::SetDirection(int value) {
    _direction = std::clamp(value, 0, 2);
    MarkShapeDirty();
}

WorldShape CapsuleCollider::ComputeShape(const glm::mat4& m) const {
    glm::mat3 axes;
    glm::vec3 lengths;
    SplitAxes(m, axes, lengths);
    const int d = _direction;
    const glm::vec3 worldCenter = glm::vec3(m * glm::vec4(center(), 1.0f));
    const float radial = std::max(lengths[(d + 1) % 3], lengths[(d + 2) % 3]);
    const float radius = std::abs(_radius) * radial;
    // Radius 0.5 and height 2 along y under scale (1, 3, 1) give 3 - 0.5 = 2.5, so 6 end to end
    // with the caps. A height below twice the radius gives 0, a sphere.
    const float halfSegment = std::max(std::abs(_height) * lengths[d] * 0.5f - radius, 0.0f);
    const glm::vec3 axis = axes[d];
    return ShapeMath::MakeCapsule(worldCenter - axis * halfSegment, worldCenter + axis * halfSegment, radius);
}

}  // namespace engine

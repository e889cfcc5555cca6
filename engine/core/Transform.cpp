/*
 * Keeps local position, rotation and scale as source values and derives the world matrix and
 * rotation on the first read after a change. Local setters go through Assign, which calls
 * MarkDirty to invalidate this transform and its descendants; readers call RefreshWorld, which
 * first brings the ancestors up to date. World-space setters convert into the parent's space and
 * hand over to the local setters. The hierarchy itself is held by GameObject. A direct write to a
 * local field must be followed by MarkDirty, or the cached matrix stays stale.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <atomic>
#include <cstring>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Shared by the transforms of all worlds in the process. Relaxed order is enough for a bare count,
// but it orders no other memory between threads.
std::atomic<uint64_t> g_watchedMoves{0};
}  // namespace

uint64_t Transform::watchedMoves() { return g_watchedMoves.load(std::memory_order_relaxed); }
void Transform::CountWatchedMove() { g_watchedMoves.fetch_add(1, std::memory_order_relaxed); }

void Transform::MarkDirty() {
    // A dirty transform's descendants are dirty too (computing a child's
    // matrix cleans its parents first), and its version has moved on since
    // anyone last read its matrix, so there is nothing more to mark.
    if (_dirty) return;
    _dirty = true;
    ++_version;
    // Counts changes from clean to dirty, so several moves with no matrix read between them count
    // once.
    if (_watched) CountWatchedMove();
    OnTransformChanged();
    GameObject* go = gameObject();
    for (const auto& child : go->children()) child->transform()->MarkDirty();
}

// Setting what a transform already holds (bit for bit: -0 and +0 differ to
// atan2) moves nothing, so neither it nor anything under it is marked moved.
template <class T> bool Transform::Assign(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
    field = value;
    MarkDirty();
    return true;
}

void Transform::SetLocalPosition(const glm::vec3& p) { Assign(_localPosition, p); }
// Normalised before the comparison, so the stored rotation has unit length, as the vector rotation
// in forward() and TransformDirection expects.
void Transform::SetLocalRotation(const glm::quat& r) { Assign(_localRotation, glm::normalize(r)); }
void Transform::SetLocalScale(const glm::vec3& s) { Assign(_localScale, s); }

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(_localRotation)); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(glm::quat(glm::radians(d))); }

// Applies scale first, then rotation, then translation. It cleans this transform and its dirty
// ancestors but not siblings or children, which keeps the rule MarkDirty relies on: nothing clean
// sits below something dirty.
void Transform::RefreshWorld() const {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                            glm::scale(glm::mat4(1.0f), _localScale);
    if (Transform* p = parent()) {
        if (p->_dirty) p->RefreshWorld();
        _world = p->_world * local;
        // Multiplied from the rotations alone rather than taken out of the matrix, where scale
        // would be mixed in.
        _worldRotation = p->_worldRotation * _localRotation;
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (_dirty) RefreshWorld();
    return _world;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    Transform* par = parent();
    SetLocalPosition(par ? glm::vec3(glm::inverse(par->localToWorldMatrix()) * glm::vec4(p, 1.0f)) : p);
}

glm::quat Transform::rotation() const {
    if (_dirty) RefreshWorld();
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& r) {
    Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * r : r);
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }

// Multiplies the scales axis by axis up to the root and ignores rotations: a local scale of 3
// under a parent of 2 gives 6. With rotated children under uneven scales this only approximates
// the matrix.
glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // The squared length is compared, so a target closer than about 1e-6 units leaves the rotation
    // as it was; normalising so short a vector would give no usable direction.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector nearly parallel to the view direction cannot fix the roll, so +z takes over, as
    // when looking straight down with the default up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH points +z at the target, matching forward().
    SetRotation(glm::quatLookAtLH(dir, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parentObject();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    glm::vec3 worldPos{};
    glm::quat worldRot{};
    glm::vec3 worldScale{};
    // Read before Reparent, because all three depend on the old parent.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    gameObject()->Reparent(newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        Transform* p = parent();
        glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3
        // locally. An axis the parent has flattened to 0 gets 0 instead of a division by zero.
        _localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0);
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    // Needed even when the setters above found nothing to change: the parent is different, and
    // _localScale was written without Assign. If they already marked it, this returns at once.
    MarkDirty();
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = gameObject()->children();
    if (index < 0 || static_cast<size_t>(index) >= c.size())
        throw std::out_of_range("Transform child index out of range");
    return c[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const { return gameObject()->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject()->MoveToSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObject()->MoveToSiblingIndex(INT32_MAX); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

// Takes one path segment per round and keeps the first child of that name without going back: if
// the first "a" has no "b", "a/b" gives null even when a second "a" has one. An empty path returns
// this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject()->children())
            if (child->name() == head) {
                next = child->transform();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

}  // namespace engine

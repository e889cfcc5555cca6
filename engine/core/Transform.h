#pragma once
// Position, rotation and scale of a GameObject, and its place in the
// hierarchy. Every GameObject has exactly one, created with it. The world
// matrix and rotation are derived on demand and cached until something above
// changes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
public:
    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& r);
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;  // +z of the object in world space
    glm::vec3 right() const;    // +x
    glm::vec3 up() const;       // +y
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;

    // Hierarchy. Children are kept in sibling order.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform* root() const;
    // Direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Increases whenever the world matrix may have changed (collider sync).
    uint64_t version() const { return _version; }
    // Internal (physics): a transform that ever held a collider is watched;
    // each move of a watched transform (or of an ancestor) and each change of
    // a collider's shape counts in watchedMoves(), so a physics world can see
    // at once that nothing of its colliders moved since it last looked.
    void Watch() { _watched = true; }
    static uint64_t watchedMoves();
    static void CountWatchedMove();

protected:
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    void MarkDirty();
    template <class T> bool Assign(T& field, const T& value);
    void RefreshWorld() const;  // the world matrix and rotation from the parent's and the local values
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _dirty = true;
    uint64_t _version = 0;
    bool _watched = false;
};

}  // namespace engine

#pragma once
// A node of the scene: name, active flag, layer, a Transform and components.
// A GameObject owns its components and its child objects; root objects are
// owned by their Scene. Create through GameObject::Create (or a template);
// remove through Object::Destroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    // Creates an object under `parent`, or as a root of the scene being built
    // (else the active scene). TTransform lets UI objects use a RectTransform.
    template <class TTransform = Transform> static GameObject* Create(std::string name, Transform* parent = nullptr) {
        auto* go = CreateBare(std::move(name), parent);
        go->AttachTransform(std::make_unique<TTransform>());
        return go;
    }
    ~GameObject() override;

    Transform* transform() const { return _transform; }
    template <class TTransform> TTransform* transformAs() const { return dynamic_cast<TTransform*>(_transform); }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    int layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    Scene* scene() const;
    GameObject* parentObject() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }

    template <class T, class... A> T* AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Calls fn(T*) for what GetComponentsInChildren would list, in its order,
    // without making the list. fn must not change the hierarchy.
    template <class T, class F> void ForEachInChildren(F&& fn, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) fn(t);
        for (const auto& child : _children) child->ForEachInChildren<T>(fn, includeInactive);
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->_parent)
            if (includeInactive || g->_activeInHierarchy)
                if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Internal to the engine (hierarchy edits, component teardown).
    void Reparent(GameObject* newParent);
    // Makes this a root of `scene` (from wherever it hangs now).
    void MoveToSceneRoot(Scene* scene);
    // Room for `count` children, so that parenting them later allocates nothing.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    // Counts reparentings (and other edits callers report) so that lookups up
    // the hierarchy can be cached until the next one.
    static uint64_t hierarchyEpoch() { return s_hierarchyEpoch; }
    static void NoteHierarchyChange() { ++s_hierarchyEpoch; }
    int SiblingIndex() const;
    void MoveToSiblingIndex(int index);
    void DestroyComponent(Component* component);
    void AwakeComponents();
    bool destroying() const { return _destroying; }

protected:
    void DestroyNow() override;

private:
    friend class Scene;
    friend class World;
    GameObject() = default;
    static GameObject* CreateBare(std::string name, Transform* parent);
    static inline uint64_t s_hierarchyEpoch = 1;
    void AttachTransform(std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool active);
    void MarkDestroying();
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : _children) child->CollectInChildren(out, includeInactive);
    }
    std::vector<std::unique_ptr<GameObject>>& SiblingList();

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;  // for roots; children ask their root
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    int _layer = 0;
};

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
    return _gameObject->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent(bool inc) const {
    return _gameObject->GetComponentInParent<T>(inc);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return _gameObject->GetComponentsInChildren<T>(inc);
}

}  // namespace engine

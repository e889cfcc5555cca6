#pragma once
// A piece of data or behaviour attached to one GameObject, which owns it.
// Plain components have no hooks; see Behaviour for the ones that do.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Hooks the GameObject drives; Behaviour gives them meaning. Internal.
    virtual void InternalAwake() {}
    virtual void InternalActivated() {}
    virtual void InternalDeactivated(bool destroying) {}
    virtual void InternalDestroy() {}
    bool awakened() const { return _awakened; }

protected:
    void DestroyNow() override;
    bool _awakened = false;

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
};

}  // namespace engine

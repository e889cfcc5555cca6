#pragma once
// Base of the game's scene singletons (managers in the boot scene). Each
// concrete T has one registration slot: the first instance to wake registers,
// a later duplicate removes itself (the component only, not its object).
// Instance() never creates anything; it may find the first active T in the
// loaded scenes when the slot is empty. Derived classes put their creation
// work in SingletonAwake and their teardown in SingletonOnDestroy.
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace gumbrawl {

template <class T> class MonoPseudoSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* registered = Slot().Get()) return registered;
        engine::World* world = engine::World::CurrentOrNull();
        Slot() = world ? world->FindFirstObjectOfType<T>() : nullptr;
        return Slot().Get();
    }

protected:
    // The derived class's own creation work; runs after registration and
    // never on a duplicate (which is already gone by then).
    virtual void SingletonAwake() {}
    // The derived class's own teardown; runs before the slot is cleared.
    virtual void SingletonOnDestroy() {}

    void Awake() final {
        T* registered = Slot().Get();
        if (registered && registered != this) {
            engine::Object::DestroyImmediate(this);
            return;  // this component no longer exists
        }
        Slot() = static_cast<T*>(this);
        _registered = true;
        SingletonAwake();
    }
    void OnDestroy() final {
        if (!_registered) return;  // a removed duplicate did no work to undo
        SingletonOnDestroy();
        if (Slot().Get() == this) Slot() = nullptr;
    }

private:
    bool _registered = false;

protected:
private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        return slot;
    }
};

}  // namespace gumbrawl

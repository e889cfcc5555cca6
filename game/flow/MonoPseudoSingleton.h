#pragma once
// Base of the game's scene singletons (managers in the boot scene). Each
// concrete T has one registration slot: the first instance to wake registers,
// a later duplicate removes itself (the component only, not its object).
// Instance() never creates anything; it may find the first active T in the
// loaded scenes when the slot is empty.
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace gumbrawl {

template <class T>
class MonoPseudoSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* registered = Slot().Get()) return registered;
        engine::World* world = engine::World::CurrentOrNull();
        Slot() = world ? world->FindFirstObjectOfType<T>() : nullptr;
        return Slot().Get();
    }

protected:
    // Derived classes with their own Awake call this first, and stop when it
    // reports that this instance was a duplicate (it is gone by then).
    void Awake() override { RegisterOrDestroy(); }
    bool RegisterOrDestroy() {
        T* registered = Slot().Get();
        if (registered && registered != this) {
            engine::Object::DestroyImmediate(this);
            return false;
        }
        Slot() = static_cast<T*>(this);
        return true;
    }
    // Derived classes with their own OnDestroy do their work first and call this last.
    void OnDestroy() override {
        if (Slot().Get() == this) Slot() = nullptr;
    }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        return slot;
    }
};

}  // namespace gumbrawl

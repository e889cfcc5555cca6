#pragma once
// Base of every scene object and component. Owns the liveness token that Ref<T>
// reads, so a reference held across frames sees "none" once the object is gone.
// Objects are created and destroyed by the World; never delete one by hand.
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class Object;

// Shared between an object and every Ref to it. Main-thread only, so the
// count is a plain integer.
struct LifeToken {
    Object* target = nullptr;
    uint32_t refs = 0;
    bool destroyPending = false;
};
// Frees a token whose last holder let go. Out of line on purpose: with the
// delete in view, GCC 12 warns of a use after free in every Ref copy that
// follows a Ref's destruction, though the count keeps the token alive.
void FreeLifeToken(LifeToken* token);

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    uint64_t GetInstanceID() const { return _instanceId; }

    // True once Destroy was called; the object still answers calls until the
    // end of the frame.
    bool IsDestroyPending() const { return _token->destroyPending; }

    // Destroys at the end of the current frame (safe from inside callbacks).
    static void Destroy(Object* object);
    // Destroys at once, running OnDisable/OnDestroy now.
    static void DestroyImmediate(Object* object);

    LifeToken* lifeToken() const { return _token; }

protected:
    // Called by DestroyImmediate; subclasses run their teardown hooks and let
    // their owner free them.
    virtual void DestroyNow() = 0;
    std::string _name;

private:
    LifeToken* _token;
    uint64_t _instanceId;
};

// A reference that reads as none once its target has been destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(const Ref<U>& other) {
        Reset(other.Get());
    }
    Ref(const Ref& other) { Acquire(other._token); }
    Ref(Ref&& other) noexcept : _token(other._token) { other._token = nullptr; }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            LifeToken* t = other._token;
            Acquire(t);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            _token = other._token;
            other._token = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    ~Ref() { Release(); }

    T* Get() const { return (_token && _token->target) ? static_cast<T*>(_token->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // True when this ref once pointed at something that has since been destroyed.
    bool WasDestroyed() const { return _token && !_token->target; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U> friend class Ref;
    void Reset(T* target) {
        LifeToken* t = target ? static_cast<const Object*>(target)->lifeToken() : nullptr;
        Acquire(t);
    }
    void Acquire(LifeToken* t) {
        if (t) ++t->refs;
        Release();
        _token = t;
    }
    void Release() {
        LifeToken* t = std::exchange(_token, nullptr);
        if (t && --t->refs == 0) FreeLifeToken(t);
    }
    LifeToken* _token = nullptr;
};

// Readable type name of an object, for log messages.
std::string TypeNameOf(const Object& object);

}  // namespace engine

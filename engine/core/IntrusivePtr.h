#pragma once
// A non-atomic shared pointer for main-thread engine records that carry their
// own `refs` count (routine states). Cheaper than std::shared_ptr in hot loops.
#include <cstdint>
#include <utility>

namespace engine {

template <class T> class IntrusivePtr {
public:
    IntrusivePtr() = default;
    explicit IntrusivePtr(T* p) : _p(p) {
        if (_p) ++_p->refs;
    }
    IntrusivePtr(const IntrusivePtr& o) : _p(o._p) {
        if (_p) ++_p->refs;
    }
    IntrusivePtr(IntrusivePtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    IntrusivePtr& operator=(IntrusivePtr o) noexcept {
        std::swap(_p, o._p);
        return *this;
    }
    ~IntrusivePtr() {
        if (_p && --_p->refs == 0) delete _p;
    }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    explicit operator bool() const { return _p != nullptr; }
    friend bool operator==(const IntrusivePtr& a, const IntrusivePtr& b) { return a._p == b._p; }

private:
    T* _p = nullptr;
};

}  // namespace engine

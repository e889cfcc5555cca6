/*
 * Stores a callable of some erased type behind two function pointers, one that calls it and one
 * that moves or destroys it. Assign picks inline or heap storage at compile time and sets both
 * pointers to match, so the remaining methods need not know which was chosen. Both pointers are
 * null when the object is empty, and both are set when it holds something.
 */
#pragma once
// A move-only callable with inline storage, so tween callbacks and
// getter/setter pairs live inside pooled records without a heap allocation.
// Callables larger than the buffer still work; they go to the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// Left undefined, so only function signatures such as void() work, through the specialization
// below.
template <class Sig, size_t Capacity = 64> class InlineFunction;

template <class R, class... A, size_t Capacity> class InlineFunction<R(A...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // The first condition keeps this template from catching moves and copies of InlineFunction
    // itself; the second rejects callables with unsuitable arguments or result at overload
    // resolution.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, A...>>>
    InlineFunction(F&& f) {
        Assign(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        // Without this test a self-move would destroy the callable before moving it.
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _invoke != nullptr; }
    // Must not be called while empty, as there is no check here; test operator bool first. The
    // const_cast lets a callable with changing state run through a const reference.
    R operator()(A... args) const {
        return _invoke(const_cast<void*>(static_cast<const void*>(_buf)), std::forward<A>(args)...);
    }

    void Reset() {
        if (_manage) _manage(_buf, nullptr);
        _invoke = nullptr;
        _manage = nullptr;
    }

private:
    // manage(dst, src): src non-null moves src into dst; src null destroys dst.
    using Invoke = R (*)(void*, A...);
    using Manage = void (*)(void*, void*);

    template <class F> void Assign(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            // A null function pointer leaves the object empty, so operator bool reports false
            // instead of promising a call.
            if (!f) return;
        }
        // Inline storage also demands a move that cannot throw, since the move operations here are
        // noexcept. With the default capacity, a lambda capturing eight 8-byte pointers fits, and
        // one capturing nine goes to the heap.
        if constexpr (sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            ::new (static_cast<void*>(_buf)) D(std::forward<F>(f));
            _invoke = [](void* p, A... a) -> R { return (*static_cast<D*>(p))(std::forward<A>(a)...); };
            _manage = [](void* dst, void* src) {
                if (src) {
                    ::new (dst) D(std::move(*static_cast<D*>(src)));
                    // The source is destroyed at once, because MoveFrom then clears its pointers
                    // and its own destructor will do nothing.
                    static_cast<D*>(src)->~D();
                } else {
                    static_cast<D*>(dst)->~D();
                }
            };
        } else {
            D* heap = new D(std::forward<F>(f));
            ::new (static_cast<void*>(_buf)) D*(heap);
            _invoke = [](void* p, A... a) -> R { return (**static_cast<D**>(p))(std::forward<A>(a)...); };
            _manage = [](void* dst, void* src) {
                // Only the pointer moves, so ownership passes over and the heap object stays at
                // its address.
                if (src) ::new (dst) D*(*static_cast<D**>(src));
                else delete *static_cast<D**>(dst);
            };
        }
    }
    // The target must be empty on entry, as whatever it held would be overwritten without being
    // destroyed.
    void MoveFrom(InlineFunction& o) {
        if (!o._invoke) return;
        o._manage(_buf, o._buf);
        _invoke = o._invoke;
        _manage = o._manage;
        o._invoke = nullptr;
        o._manage = nullptr;
    }

    // The call pointer sits before the buffer: one cache line holds both.
    Invoke _invoke = nullptr;
    Manage _manage = nullptr;
    alignas(std::max_align_t) unsigned char _buf[Capacity];
};

}  // namespace engine

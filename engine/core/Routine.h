#pragma once
// Routines: lazily started C++20 coroutines that belong to a Behaviour.
//   Routine Blink() { while (true) { Flash(); co_await WaitForSeconds(0.5f); } }
//   RoutineHandle h = StartRoutine(Blink());
// StartRoutine runs the body at once up to its first wait. A routine may await
// another Routine (runs nested, as part of it), a Task, or any awaitable of
// Awaitables.h. Stopping a routine destroys its frame; awaiters unregister
// themselves, so nothing resumes into a dead routine.
#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/FramePool.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/core/Object.h"

namespace engine {

// Shared record of a started routine: who runs it and whether it is done.
struct RoutineState {
    static void* operator new(std::size_t size) { return frame_pool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { frame_pool::Free(p, size); }
    uint32_t refs = 0;
    std::coroutine_handle<> frame;  // top frame, owned here
    Ref<Object> owner;              // for log messages only
    int running = 0;                // >0 while the routine's code is on the stack
    bool done = false;
    bool stopRequested = false;

    ~RoutineState();
    // Ends the routine: destroys the frame now, or as soon as it yields when
    // the call comes from inside the routine itself.
    void Stop();
    void DestroyFrame();
};

// Runs `resume` with the routine marked as on the stack, then honours a stop
// requested meanwhile. Used by everything that resumes a routine's frame.
void ResumeUnder(RoutineState* root, std::coroutine_handle<> handle);

// Common part of every engine coroutine promise.
struct PromiseBase {
    // Coroutine frames come from the engine's recycling pool.
    static void* operator new(std::size_t size) { return frame_pool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { frame_pool::Free(p, size); }
    RoutineState* root = nullptr;  // the routine this frame runs under; null for tasks
    std::coroutine_handle<> continuation;
    RoutineState* continuationRoot = nullptr;
    std::exception_ptr error;
};

template <class P>
concept EnginePromise = std::is_base_of_v<PromiseBase, P>;

// Handle of a started routine. Empty when the start failed.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(IntrusivePtr<RoutineState> state) : _state(std::move(state)) {}
    bool IsValid() const { return bool(_state); }
    bool IsDone() const { return !_state || _state->done; }
    RoutineState* state() const { return _state.get(); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._state == b._state; }

private:
    IntrusivePtr<RoutineState> _state;
};

class [[nodiscard]] Routine {
public:
    struct promise_type : PromiseBase {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() {
        if (_h) _h.destroy();
    }

    // Awaiting a Routine runs it nested, as a part of the awaiting coroutine.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    template <EnginePromise P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        _h.promise().root = parent.promise().root;
        _h.promise().continuation = parent;
        return _h;
    }
    void await_resume() {
        if (_h && _h.promise().error) std::rethrow_exception(_h.promise().error);
    }

    // Hands the frame over to a starter (Behaviour::StartRoutine).
    std::coroutine_handle<promise_type> Release() { return std::exchange(_h, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _h(h) {}
    std::coroutine_handle<promise_type> _h;
};

}  // namespace engine

#pragma once
// Task<T>: an eagerly started asynchronous flow (scene loads, level loads,
// panel fades). Calling a Task-returning function runs it at once up to its
// first wait. Awaiting a Task resumes the awaiter when it completes and
// re-raises its failure. Dropping an unfinished Task (or calling Forget)
// detaches it: it runs on, and a failure is written to the engine log.
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Scheduler.h"

namespace engine {

void LogDetachedTaskFailure(std::exception_ptr error);

namespace detail {

struct TaskPromiseBase : PromiseBase {
    DetachedLink link;
    bool detached = false;
    bool errorObserved = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskPromiseBase& p = h.promise();
            if (p.detached) {
                if (auto* s = Scheduler::CurrentOrNull()) s->RemoveDetached(&p.link);
                if (p.error) LogDetachedTaskFailure(p.error);
                h.destroy();
                return std::noop_coroutine();
            }
            if (!p.continuation) return std::noop_coroutine();
            auto next = p.continuation;
            RoutineState* nextRoot = p.continuationRoot;
            if (!nextRoot) return next;
            // The awaiter is a routine: resume it marked as running, so that
            // it may stop itself safely. Nothing of this frame is touched after.
            ResumeUnder(nextRoot, next);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T> struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    template <class U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <> struct TaskPromise<void> : TaskPromiseBase {
    void return_void() {}
};

}  // namespace detail

template <class T = void> class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskPromise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Drop();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Task() { Drop(); }

    bool IsValid() const { return bool(_h); }
    bool IsCompleted() const { return !_h || _h.done(); }
    bool IsFaulted() const { return _h && _h.done() && _h.promise().error; }

    // Lets the task run on by itself; failures go to the engine log.
    void Forget() { Drop(); }

    struct Awaiter {
        Handle h;
        bool registered = false;
        bool await_ready() const noexcept { return !h || h.done(); }
        template <EnginePromise P> void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
            h.promise().continuation = awaiting;
            h.promise().continuationRoot = awaiting.promise().root;
            registered = true;
        }
        T await_resume() {
            registered = false;
            if (!h) throw std::logic_error("awaited an empty Task");
            auto& p = h.promise();
            if (p.error) {
                p.errorObserved = true;
                std::rethrow_exception(p.error);
            }
            if constexpr (!std::is_void_v<T>) return std::move(*p.value);
        }
        ~Awaiter() {
            // The awaiting coroutine was destroyed while waiting: forget it.
            if (registered && h && !h.done()) {
                h.promise().continuation = {};
                h.promise().continuationRoot = nullptr;
            }
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_h}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{_h}; }

    // Result of a completed task (re-raises its failure).
    T Result() const {
        Awaiter a{_h};
        return a.await_resume();
    }

private:
    explicit Task(Handle h) : _h(h) {}
    void Drop() {
        if (!_h) return;
        auto h = std::exchange(_h, {});
        auto& p = h.promise();
        if (h.done()) {
            if (p.error && !p.errorObserved) LogDetachedTaskFailure(p.error);
            h.destroy();
            return;
        }
        p.detached = true;
        p.continuation = {};
        p.continuationRoot = nullptr;
        p.link.frame = h;
        if (auto* s = Scheduler::CurrentOrNull()) s->AddDetached(&p.link);
    }
    Handle _h;
};

// A task that has already completed (for synchronous paths of async APIs).
inline Task<> CompletedTask() { co_return; }

}  // namespace engine

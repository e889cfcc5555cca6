#pragma once
// What a routine or task can wait on. Game time waits stretch and stop with
// the time scale; realtime waits do not.
//   co_await NextFrame{};              resumes in the next frame's routine step
//   co_await WaitFrames(n);            resumes n frames later (n <= 0: no wait)
//   co_await WaitForSeconds(s);        s seconds of scaled game time
//   co_await WaitForSecondsRealtime(s) s seconds of unscaled time
//   co_await WaitUntil(pred);          once pred() holds, checked each frame
//   co_await WaitWhile(pred);          once pred() stops holding
//   co_await handle;                   a started routine has finished
#include <functional>
#include <type_traits>

#include "engine/core/Scheduler.h"

namespace engine {

template <class Derived> struct ScheduledWait : WaitNode {
    template <EnginePromise P> void await_suspend(std::coroutine_handle<P> h) {
        handle = h;
        root = h.promise().root;
        static_cast<Derived*>(this)->OnSuspend(Scheduler::Current().clock());
        Scheduler::Current().Add(this);
    }
    void await_resume() noexcept {}
    ScheduledWait() = default;
    ScheduledWait(const ScheduledWait&) = default;
    ~ScheduledWait() = default;
};

struct WaitFrames : ScheduledWait<WaitFrames> {
    explicit WaitFrames(int frames) : frames(frames) {}
    bool await_ready() const noexcept { return frames <= 0; }
    void OnSuspend(const FrameClock& c) { until = c.frameCount + frames; }
    bool Ready(const FrameClock& c) override { return c.frameCount >= until; }
    int frames;
    int64_t until = 0;
};

struct NextFrame : WaitFrames {
    NextFrame() : WaitFrames(1) {}
};

struct WaitForSeconds : ScheduledWait<WaitForSeconds> {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void OnSuspend(const FrameClock& c) { until = c.time + seconds; }
    bool Ready(const FrameClock& c) override { return c.time >= until; }
    double seconds;
    double until = 0;
};

struct WaitForSecondsRealtime : ScheduledWait<WaitForSecondsRealtime> {
    explicit WaitForSecondsRealtime(double seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void OnSuspend(const FrameClock& c) { until = c.unscaledTime + seconds; }
    bool Ready(const FrameClock& c) override { return c.unscaledTime >= until; }
    double seconds;
    double until = 0;
};

// GCC 12 destroys a lambda temporary inside a co_await expression twice, so
// a predicate lambda must be a named local:
//   auto gone = [target] { return !target; };
//   co_await WaitUntil(gone);
// Passing the lambda inline fails to compile with that advice.
#define ENGINE_NAMED_PREDICATE_ONLY(Wait)                                                    \
    template <class F>                                                                       \
    requires(!std::is_lvalue_reference_v<F> &&                                               \
             !std::is_same_v<std::decay_t<F>, std::function<bool()>>) explicit Wait(F&&) {   \
        static_assert(sizeof(F) == 0, "name the predicate in a local first: co_await " #Wait \
                                      "(pred); GCC 12 "                                      \
                                      "destroys lambda temporaries inside co_await twice");  \
    }                                                                                        \
    template <class F>                                                                       \
    requires std::is_invocable_r_v<bool, F&>                                                 \
    explicit Wait(F& predicate) : predicate(predicate) {}

struct WaitUntil : ScheduledWait<WaitUntil> {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    ENGINE_NAMED_PREDICATE_ONLY(WaitUntil)
    bool await_ready() const { return !predicate || predicate(); }
    void OnSuspend(const FrameClock&) {}
    bool Ready(const FrameClock&) override { return predicate(); }
    std::function<bool()> predicate;
};

struct WaitWhile : ScheduledWait<WaitWhile> {
    explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    ENGINE_NAMED_PREDICATE_ONLY(WaitWhile)
    bool await_ready() const { return !predicate || !predicate(); }
    void OnSuspend(const FrameClock&) {}
    bool Ready(const FrameClock&) override { return !predicate(); }
    std::function<bool()> predicate;
};

// co_await on a started routine waits until it has finished or was stopped.
struct RoutineDoneWait : ScheduledWait<RoutineDoneWait> {
    explicit RoutineDoneWait(RoutineHandle h) : target(std::move(h)) {}
    bool await_ready() const noexcept { return target.IsDone(); }
    void OnSuspend(const FrameClock&) {}
    bool Ready(const FrameClock&) override { return target.IsDone(); }
    RoutineHandle target;
};
inline RoutineDoneWait operator co_await(RoutineHandle h) { return RoutineDoneWait(std::move(h)); }

}  // namespace engine

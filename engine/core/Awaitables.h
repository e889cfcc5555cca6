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

#include "engine/core/Scheduler.h"

namespace engine {

template <class Derived>
struct ScheduledWait : WaitNode {
    template <EnginePromise P>
    void await_suspend(std::coroutine_handle<P> h) {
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

struct WaitUntil : ScheduledWait<WaitUntil> {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    bool await_ready() const { return !predicate || predicate(); }
    void OnSuspend(const FrameClock&) {}
    bool Ready(const FrameClock&) override { return predicate(); }
    std::function<bool()> predicate;
};

struct WaitWhile : ScheduledWait<WaitWhile> {
    explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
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

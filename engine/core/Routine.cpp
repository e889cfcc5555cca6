/*
 * Resumes, stops and finishes routine frames. ResumeUnder counts how deeply a routine is on the
 * stack; a Stop during that time leaves a request, which the outermost ResumeUnder carries out
 * once control returns.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"

namespace engine {

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
    if (frame) {
        // The member is emptied first, so a Stop triggered by destructors in the frame cannot
        // destroy it again.
        auto f = std::exchange(frame, {});
        f.destroy();
    }
    done = true;
}

void RoutineState::Stop() {
    if (done) return;
    if (running > 0) {
        stopRequested = true;
        return;
    }
    DestroyFrame();
}

void ResumeUnder(RoutineState* root, std::coroutine_handle<> handle) {
    if (!root) {
        handle.resume();
        return;
    }
    // The resumed code may drop the last handle to this state, which is still read after it
    // returns.
    IntrusivePtr<RoutineState> keep(root);
    ++root->running;
    handle.resume();
    --root->running;
    if (root->running == 0 && root->stopRequested && !root->done) root->DestroyFrame();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // An error stays in this promise, and Routine::await_resume rethrows it in the parent.
    if (p.continuation) return p.continuation;  // nested: back to the awaiting coroutine
    // Top-level routine: it is over. The state keeps the finished frame until released.
    if (p.root) {
        p.root->done = true;
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                Object* owner = p.root->owner.Get();
                LogError("Routine on {} '{}' failed: {}", owner ? TypeNameOf(*owner) : "?", owner ? owner->name() : "?",
                         e.what());
            } catch (...) {
                LogError("Routine failed with a non-standard exception");
            }
        }
    }
    return std::noop_coroutine();
}

}  // namespace engine

/*
 * Each starter builds a suspended wait followed by the action and gives it to the behaviour to
 * run. Routines take their arguments by value because they outlive the call that made them: the
 * coroutine frame keeps its own action and condition across the waits.
 */
#include "libs/coroutine_wrapper/CoroutineWrapperMethods.h"

namespace Tovik::CoroutineWrapper {

using engine::Routine;
using engine::RoutineHandle;

RoutineHandle CoroutineWrapperMethods::RunDelayed(engine::Behaviour& behaviour, float delay, Action action) {
    return behaviour.StartRoutine(RunDelayedRoutine(std::move(action), delay));
}

RoutineHandle CoroutineWrapperMethods::WaitFramesAndRun(engine::Behaviour& behaviour, int framesCount, Action action) {
    return behaviour.StartRoutine(WaitFramesRoutine(framesCount, std::move(action)));
}

RoutineHandle CoroutineWrapperMethods::WaitUntilAndRun(engine::Behaviour& behaviour, Predicate predicate,
                                                       Action action) {
    return behaviour.StartRoutine(CustomYieldRoutine(engine::WaitUntil(std::move(predicate)), std::move(action)));
}

Routine CoroutineWrapperMethods::RunDelayedRoutine(Action action, float delay) {
    co_await engine::WaitForSeconds(delay);
    // An empty std::function would throw when called, so without an action the routine just waits
    // and ends.
    if (action) action();
}

Routine CoroutineWrapperMethods::WaitFramesRoutine(int frames, Action action) {
    int waited = 0;
    // With frames = 2 the routine suspends twice, and the action runs on the second resume.
    while (waited < frames) {
        co_await engine::NextFrame{};
        ++waited;
    }
    if (action) action();
}

Routine CoroutineWrapperMethods::CustomYieldRoutine(engine::WaitUntil waitStep, Action action) {
    co_await waitStep;
    if (action) action();
}

}  // namespace Tovik::CoroutineWrapper

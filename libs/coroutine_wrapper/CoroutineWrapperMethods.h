#pragma once
// Runs an action later on a behaviour's routine: after a delay of game time,
// after some frames, or once a condition holds. The routine belongs to the
// behaviour and ends with it (or when its object is deactivated).
#include <functional>

#include "engine/core/Awaitables.h"
#include "engine/core/Behaviour.h"

namespace Tovik::CoroutineWrapper {

using Action = std::function<void()>;
using Predicate = std::function<bool()>;

struct CoroutineWrapperMethods {
    static engine::RoutineHandle RunDelayed(engine::Behaviour& behaviour, float delay, Action action);
    static engine::RoutineHandle WaitFramesAndRun(engine::Behaviour& behaviour, int framesCount, Action action);
    static engine::RoutineHandle WaitUntilAndRun(engine::Behaviour& behaviour, Predicate predicate, Action action);

    // Waits `delay` seconds of game time (stretches and stops with the time scale).
    static engine::Routine RunDelayedRoutine(Action action, float delay);
    // Waits one frame at a time while fewer than `frames` have passed; 0 or less runs at once.
    static engine::Routine WaitFramesRoutine(int frames, Action action);
    // Waits on `waitStep` once, then runs the action.
    static engine::Routine CustomYieldRoutine(engine::WaitUntil waitStep, Action action);
};

}  // namespace Tovik::CoroutineWrapper

/*
 * Execute replaces any run in progress, lets the subclass capture its ends, then starts the
 * routine of the direction; the default routines share Run, which steps progress once per frame.
 * Both the normal end and the shortcut for an inactive component go through FinishDirection, so
 * the end value is applied before the finish events.
 */
#include "libs/easing_utils/EasingExecutable.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"

namespace Tovik::EasingUtils {

void EasingExecutable::Execute(bool straight) {
    if (_routine.IsValid()) StopRoutine(_routine);
    _routine = {};
    // Raised ahead of the active check below, so a listener can activate the object and still get
    // an animated run.
    OnBeforeStart.Invoke(this, straight);
    if (straight) StartingStraight();
    else StartingReverse();
    if (!isActiveAndEnabled()) {
        FinishDirection(straight);
        return;
    }
    OnStartingEasing.Invoke(this, straight);
    _routine = StartRoutine(straight ? EasingStraightRoutine() : EasingReverseRoutine());
}

engine::Routine EasingExecutable::EasingStraightRoutine() { return Run(true); }
engine::Routine EasingExecutable::EasingReverseRoutine() { return Run(false); }

engine::Routine EasingExecutable::Run(bool straight) {
    isRunning = true;
    float t = 0.0f;
    const EasingCurve curve = settings.CurveOf(straight);
    while (true) {
        if (t > 1.0f) {
            FinishDirection(straight);
            co_return;
        }
        // Kept across the wait, so progress advances only for a step that was applied; while
        // paused, t stands still.
        const bool updated = !paused;
        // Reverse reads its curve backwards: t = 0.25 evaluates it at 0.75.
        if (updated) EasingUpdate(curve.Evaluate(straight ? t : 1.0f - t));
        co_await engine::NextFrame{};
        if (updated) {
            // A time of zero or less finishes on the next frame instead of never.
            const float time = settings.time;
            t = time > 0.0f ? t + GetDeltaTime() / time : 2.0f;
        }
    }
}

void EasingExecutable::FinishDirection(bool straight) {
    EasingUpdate(settings.CurveOf(straight).Evaluate(straight ? 1.0f : 0.0f));
    isRunning = false;
    CallFinished(straight);
}

void EasingExecutable::CallFinished(bool isStraight) {
    OnFinished.Invoke(this);
    OnDirectionFinished.Invoke(this, isStraight);
}

float EasingExecutable::GetDeltaTime() const {
    return settings.unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void EasingExecutable::ForceUpdate(float value) { EasingUpdate(settings.CurveOf(isStraightNow).Evaluate(value)); }

}  // namespace Tovik::EasingUtils

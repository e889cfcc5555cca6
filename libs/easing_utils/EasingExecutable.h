#pragma once
// An Executable that runs a progress value from 0 to 1 over the settings'
// time, passes it through the direction's curve and hands each eased value to
// EasingUpdate. Raises events before and at the start of a run and when a
// direction finishes. Executing again restarts in the new direction.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "libs/easing_utils/EasingSettings.h"
#include "libs/easing_utils/Executable.h"

namespace Tovik::EasingUtils {

class EasingExecutable : public Executable {
public:
    EasingSettings settings;

    engine::Event<EasingExecutable*, bool> OnBeforeStart;
    engine::Event<EasingExecutable*, bool> OnStartingEasing;
    engine::Event<EasingExecutable*> OnFinished;
    engine::Event<EasingExecutable*, bool> OnDirectionFinished;

    EasingSettings& Settings() { return settings; }
    Ease StraightFunction() const { return settings.straightFunction; }
    void SetStraightFunction(Ease e) { settings.straightFunction = e; }
    Ease ReverseFunction() const { return settings.reverseFunction; }
    void SetReverseFunction(Ease e) { settings.reverseFunction = e; }
    const KeyframeCurve& StraightCurve() const { return settings.straightCurve; }
    void SetStraightCurve(KeyframeCurve c) { settings.straightCurve = std::move(c); }
    const KeyframeCurve& ReverseCurve() const { return settings.reverseCurve; }
    void SetReverseCurve(KeyframeCurve c) { settings.reverseCurve = std::move(c); }
    float EasingTime() const { return settings.time; }
    void SetEasingTime(float t) { settings.time = t; }
    bool UnscaledTime() const { return settings.unscaledTime; }
    void SetUnscaledTime(bool v) { settings.unscaledTime = v; }
    // The function of the current direction.
    Ease EasingFunction() const { return isStraightNow ? settings.straightFunction : settings.reverseFunction; }
    void SetEasingFunction(Ease e) { (isStraightNow ? settings.straightFunction : settings.reverseFunction) = e; }

    void Pause() { paused = true; }
    void Unpause() { paused = false; }
    bool Paused() const { return paused; }
    bool IsRunning() const { return isRunning; }
    // Applies the current direction's curve at `value` without any run.
    void ForceUpdate(float value);

protected:
    void Execute(bool straight) override;
    virtual void EasingUpdate(float alpha) { (void)alpha; }
    virtual void StartingStraight() {}
    virtual void StartingReverse() {}
    virtual engine::Routine EasingStraightRoutine();
    virtual engine::Routine EasingReverseRoutine();

    // Raises OnFinished, then OnDirectionFinished.
    void CallFinished(bool isStraight);
    float GetDeltaTime() const;
    // The final value of a direction, IsRunning off, the finish events.
    void FinishDirection(bool straight);

    bool isRunning = false;
    bool paused = false;

private:
    engine::Routine Run(bool straight);
    engine::RoutineHandle _routine;
};

}  // namespace Tovik::EasingUtils

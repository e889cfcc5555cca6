/*
 * Holds the authored values of a run; CurveOf picks the custom curve or the easing function for
 * one direction. EasingExecutable fetches the curve once when a run starts and again for its final
 * value, but reads the time and the clock choice as it advances, so changes to those act on a run
 * in progress.
 */
#pragma once
// Timing and curves of an easing component: the time of a run, scaled or
// unscaled, and per direction either an easing kind or a custom curve.
#include "libs/easing_utils/EasingCurve.h"

namespace Tovik::EasingUtils {

struct EasingSettings {
    bool straightIsCustom = false;
    bool reverseIsCustom = false;
    Ease straightFunction = Ease::EaseInQuart;
    // A reverse run reads this from 1 down to 0, so it too starts slowly: halfway it gives 1 -
    // 0.5^4 = 0.9375, where the straight default gives 0.0625.
    Ease reverseFunction = Ease::EaseOutQuart;
    KeyframeCurve straightCurve = KeyframeCurve::Linear(0, 0, 1, 1);
    KeyframeCurve reverseCurve = KeyframeCurve::Linear(0, 0, 1, 1);
    float time = 1.0f;
    bool unscaledTime = false;

    bool StraightIsCustom() const { return straightIsCustom; }
    void SetStraightIsCustom(bool v) { straightIsCustom = v; }
    bool ReverseIsCustom() const { return reverseIsCustom; }
    void SetReverseIsCustom(bool v) { reverseIsCustom = v; }
    Ease StraightFunction() const { return straightFunction; }
    void SetStraightFunction(Ease e) { straightFunction = e; }
    Ease ReverseFunction() const { return reverseFunction; }
    void SetReverseFunction(Ease e) { reverseFunction = e; }
    const KeyframeCurve& StraightCurve() const { return straightCurve; }
    void SetStraightCurve(KeyframeCurve c) { straightCurve = std::move(c); }
    const KeyframeCurve& ReverseCurve() const { return reverseCurve; }
    void SetReverseCurve(KeyframeCurve c) { reverseCurve = std::move(c); }
    float Time() const { return time; }
    void SetTime(float t) { time = t; }
    bool UnscaledTime() const { return unscaledTime; }
    void SetUnscaledTime(bool v) { unscaledTime = v; }

    // The curve a run in this direction uses.
    EasingCurve CurveOf(bool straight) const {
        // The result holds its own copy of the keyframes, so later edits to the settings do not
        // reach it.
        if (straight)
            return straightIsCustom ? EasingCurve(straightCurve)
                                    : EasingCurve(EasingFunction::GetEasingFunction(straightFunction));
        return reverseIsCustom ? EasingCurve(reverseCurve)
                               : EasingCurve(EasingFunction::GetEasingFunction(reverseFunction));
    }
};

}  // namespace Tovik::EasingUtils

#pragma once
// One easing curve: an authored keyframe curve or an easing function.
// Evaluate(t) reads the keyframe curve at t, or calls function(0, 1, t);
// with neither it gives 0.
#include <optional>

#include "libs/easing_utils/EasingFunction.h"
#include "libs/easing_utils/KeyframeCurve.h"

namespace Tovik::EasingUtils {

class EasingCurve {
public:
    EasingCurve() = default;
    explicit EasingCurve(KeyframeCurve curve) : _curve(std::move(curve)) {}
    explicit EasingCurve(EasingFunction::Function function) : _function(function) {}

    bool IsAnimationCurve() const { return _curve.has_value(); }
    const std::optional<KeyframeCurve>& Curve() const { return _curve; }
    EasingFunction::Function EasingDelegate() const { return _function; }

    float Evaluate(float t) const {
        if (_curve) return _curve->Evaluate(t);
        if (_function) return _function(0.0f, 1.0f, t);
        return 0.0f;
    }

private:
    std::optional<KeyframeCurve> _curve;
    EasingFunction::Function _function = nullptr;
};

}  // namespace Tovik::EasingUtils

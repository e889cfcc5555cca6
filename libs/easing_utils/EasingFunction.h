#pragma once
// The studio's easing equations in start/end form, by authored kind. The
// equations themselves live in the engine (engine/tween/Easing.h) so tweens
// and these components ease alike; this forwards to them.
#include <cstdint>

#include "engine/tween/Easing.h"

namespace Tovik::EasingUtils {

class EasingFunction {
public:
    enum class Ease : int32_t {
        EaseInQuad = 0,
        EaseOutQuad,
        EaseInOutQuad,
        EaseInCubic,
        EaseOutCubic,
        EaseInOutCubic,
        EaseInQuart,
        EaseOutQuart,
        EaseInOutQuart,
        EaseInQuint,
        EaseOutQuint,
        EaseInOutQuint,
        EaseInSine,
        EaseOutSine,
        EaseInOutSine,
        EaseInExpo,
        EaseOutExpo,
        EaseInOutExpo,
        EaseInCirc,
        EaseOutCirc,
        EaseInOutCirc,
        Linear,
        Spring,
        EaseInBounce,
        EaseOutBounce,
        EaseInOutBounce,
        EaseInBack,
        EaseOutBack,
        EaseInOutBack,
        EaseInElastic,
        EaseOutElastic,
        EaseInOutElastic,
    };

    // (start, end, value) -> eased value between start and end.
    using Function = float (*)(float start, float end, float value);

    // The function of a kind, or null for a kind outside 0..31.
    static Function GetEasingFunction(Ease ease);

    static engine::Ease ToEngine(Ease ease) { return static_cast<engine::Ease>(ease); }
    static float Linear(float start, float end, float value) { return start + (end - start) * value; }
    static float Spring(float start, float end, float value) {
        return engine::EaseBetween(engine::Ease::Spring, start, end, value);
    }
};

using Ease = EasingFunction::Ease;

}  // namespace Tovik::EasingUtils

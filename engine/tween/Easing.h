#pragma once
// The easing equations shared by the tween engine and the studio's easing
// components. Kinds are numbered as the authored data stores them; every
// function maps progress 0..1 to eased progress (0 -> 0, 1 -> 1; back,
// elastic and spring overshoot in between).
#include <cstdint>

namespace engine {

enum class Ease : int32_t {
    InQuad = 0,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    Linear,
    Spring,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

inline constexpr int kEaseCount = 32;
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress for progress t. Kinds outside the table act as Linear.
float Evaluate(Ease ease, float t);

// start + (end - start) * Evaluate(ease, value): the start/end form.
inline float EaseBetween(Ease ease, float start, float end, float value) {
    return start + (end - start) * Evaluate(ease, value);
}

bool IsValidEase(int32_t kind);
const char* EaseName(Ease ease);

}  // namespace engine

/*
 * Turns a curve kind and a progress value into eased progress through one switch, with the
 * polynomial, sine, exponential, circular and back curves written out in place. Bounce, elastic
 * and spring go to functions that are only declared here. Evaluate keeps no state and changes only
 * its own copy of t. EaseBetween lays the eased progress over a start/end range, and IsValidEase
 * takes the raw number so that a setter can test a kind before keeping it.
 */
#pragma once
// The easing equations shared by the tween engine and the studio's easing
// components. Kinds are numbered as the authored data stores them; every
// function maps progress 0..1 to eased progress (0 -> 0, 1 -> 1; back,
// elastic and spring overshoot in between).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Stored data holds these numbers, so inserting a kind in the middle would shift the meaning of
// each value after it.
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

// The kinds run from 0 (InQuad) to 31 (InOutElastic), so this must grow together with the enum.
inline constexpr int kEaseCount = 32;
inline constexpr float kBackOvershoot = 1.70158f;

namespace easing_detail {
inline constexpr float kPi = 3.14159265358979323846f;
float InBounce(float t);
float OutBounce(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float SpringCurve(float v);
}  // namespace easing_detail

// Eased progress for progress t. Kinds outside the table act as Linear.
// Inline: the tween update evaluates it for every running tween each frame.
[[gnu::always_inline]] inline float Evaluate(Ease ease, float t) {
    using namespace easing_detail;
    constexpr float s = kBackOvershoot;
    switch (ease) {
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // The second half stretches 0.5..1 to 0..1 and mirrors the first. For t = 0.75, t
            // becomes 0.5 and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875; both halves meet at
            // 0.5.
            t = 2.0f * t - 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1.0f; return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // Maps 0.5..1 to -1..0, so the power term vanishes at the end and the result lands on
            // 1.
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: t -= 1.0f; return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = 2.0f * t - 2.0f;
            // An even power loses the sign of the negative t, hence the negative factor that the
            // cubic and quintic forms do not need.
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1.0f; return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
        // OutExpo pins its end for the same reason.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        // The max stops the root from seeing a negative number, and returning NaN, when t is
        // slightly above 1.
        case Ease::InCirc: return -(std::sqrt(std::max(0.0f, 1.0f - t * t)) - 1.0f);
        case Ease::OutCirc: t -= 1.0f; return std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(std::max(0.0f, 1.0f - t * t)) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - t * t)) + 1.0f);
        case Ease::Linear: return t;
        case Ease::Spring: return SpringCurve(t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        // Dips below zero first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: t -= 1.0f; return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s2 + 1.0f) * t - s2));
            t -= 2.0f;
            return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
        }
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
    }
    // Reached by a number cast to Ease that matches no enumerator.
    return t;
}

// start + (end - start) * Evaluate(ease, value): the start/end form.
inline float EaseBetween(Ease ease, float start, float end, float value) {
    return start + (end - start) * Evaluate(ease, value);
}

bool IsValidEase(int32_t kind);
const char* EaseName(Ease ease);

}  // namespace engine

/*
 * Computes eased progress from an ease kind and a progress value. Evaluate switches on the kind
 * and works out the short polynomial, sine, exponential, circular and back curves in place, while
 * bounce, elastic and spring have helpers above it. The in-out kinds split at t = 0.5 and rescale
 * each half so that both meet at 0.5. Everything here is a pure function without shared state.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of equal steepness, 7.5625 being 2.75 squared. The first reaches 1 at t = 1/2.75;
// each later one is centred on its own lowest point. The second bottoms out at 0.75 and is back at
// 1 when t = 2/2.75, because 7.5625 * (0.5/2.75)^2 = 0.25.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    // Ends exactly on target: at t = 1 the shifted value is 0.125/2.75, which gives 0.015625 +
    // 0.984375 = 1.
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// The same curve turned about its centre, so the small bounces come first.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

float InElastic(float t) {
    // The ends are returned directly because the formula misses 0 slightly: at t = 0 it gives
    // about -0.0005.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // A shift of a quarter period puts the sine at its extreme when t reaches 1, so the curve
    // arrives at exactly 1 there.
    const float p = 0.3f, s = p / 4.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
}
float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float p = 0.3f, s = p / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Both halves use this longer period and give 0.5 at the middle, where the sine is -1, so
    // there is no jump.
    const float p = 0.3f * 1.5f, s = p / 4.0f;
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) * 0.5f + 1.0f;
}

float SpringCurve(float v) {
    // Beyond 1 the base of the power below would turn negative, and a fractional exponent would
    // then give NaN.
    v = std::clamp(v, 0.0f, 1.0f);
    return (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
}

}  // namespace

// Takes the raw integer so that stored or cast values can be tested before use; 0 to 31 pass.
bool IsValidEase(int32_t kind) { return kind >= 0 && kind < kEaseCount; }

// Progress is not clamped up front: InQuad at 1.5 gives 2.25, whereas the elastic and spring kinds
// hold their end values outside 0..1.
float Evaluate(Ease ease, float t) {
    constexpr float s = kBackOvershoot;
    switch (ease) {
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // Maps the second half back to 0..1: t = 0.75 becomes 0.5 and the result is 0.875.
            t = 2.0f * t - 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1.0f; return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // Maps the second half to -1..0, so the cube is negative and fades to zero at the end:
            // t = 0.75 becomes -0.5 and gives 0.9375.
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart: return t * t * t * t;
        // An even power loses the sign of t, so it is subtracted from 1 here, where the cubic and
        // quintic forms add.
        case Ease::OutQuart: t -= 1.0f; return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = 2.0f * t - 2.0f;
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
        // The power alone would start at 2^-10, about 0.001, instead of 0.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        // The max keeps the root real when t lies outside -1..1; such input gives 1 instead of
        // NaN.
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
        // Goes below zero before rising: at t = 0.5 the result is about -0.088.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: t -= 1.0f; return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack: {
            // Halving each side would also halve the overshoot, so a larger factor, about 2.595,
            // makes up for it.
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
    // Reached only by values outside the enum, which pass through unchanged.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum value, so the order must follow Ease exactly and a new kind needs its
    // name at the same position.
    static const char* const names[kEaseCount] = {
        "InQuad",    "OutQuad",    "InOutQuad",  "InCubic",     "OutCubic",    "InOutCubic", "InQuart",
        "OutQuart",  "InOutQuart", "InQuint",    "OutQuint",    "InOutQuint",  "InSine",     "OutSine",
        "InOutSine", "InExpo",     "OutExpo",    "InOutExpo",   "InCirc",      "OutCirc",    "InOutCirc",
        "Linear",    "Spring",     "InBounce",   "OutBounce",   "InOutBounce", "InBack",     "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic"};
    const int i = static_cast<int>(ease);
    return IsValidEase(i) ? names[i] : "Unknown";
}

}  // namespace engine

/*
 * Computes the bounce, elastic and spring easing curves, which turn progress from 0 to 1 into an
 * eased value, and checks and names ease kinds by number.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace easing_detail {

// OutBounce turned half round: at 0.5 it gives 1 - 0.765625 = 0.234375.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Four parabolas that meet at 1; each shift of t centres one on its lowest point, at 0, 0.75,
// 0.9375 and 0.984375.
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
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula alone would give about -0.0005 at 0, so both ends are pinned.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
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
    // With s a quarter period, both halves meet at 0.5.
    const float p = 0.3f * 1.5f, s = p / 4.0f;
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) * 0.5f + 1.0f;
}

float SpringCurve(float v) {
    // Beyond 1, pow would get a negative base and return NaN.
    v = std::clamp(v, 0.0f, 1.0f);
    return (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
}

}  // namespace easing_detail

bool IsValidEase(int32_t kind) { return kind >= 0 && kind < kEaseCount; }

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease.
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

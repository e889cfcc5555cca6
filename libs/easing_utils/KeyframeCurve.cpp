/*
 * Keys are sorted once at construction, so evaluation can binary-search for the pair around a time
 * and blend their values and tangents.
 */
#include "libs/easing_utils/KeyframeCurve.h"

#include <algorithm>

namespace Tovik::EasingUtils {

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order; between the end keys this makes a
    // step to the last one's value.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

KeyframeCurve KeyframeCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return KeyframeCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float KeyframeCurve::Evaluate(float t) const {
    if (_keys.empty()) return 0.0f;
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    auto it = std::upper_bound(_keys.begin(), _keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt rescales them to s: Linear(0, 0, 2, 4) at t = 1
    // gives 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Tovik::EasingUtils

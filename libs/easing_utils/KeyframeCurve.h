#pragma once
// An authored curve of keyframes (time, value, in/out tangents) evaluated
// with cubic Hermite segments; before the first and after the last key the
// end values hold. Used for custom easing curves.
#include <vector>

namespace Tovik::EasingUtils {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class KeyframeCurve {
public:
    KeyframeCurve() = default;
    explicit KeyframeCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static KeyframeCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return _keys; }
    bool empty() const { return _keys.empty(); }

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace Tovik::EasingUtils

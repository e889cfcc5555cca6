/*
 * Builds animation clips, refusing a bad length or event time with an exception, and keeps their
 * events in time order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop, PoseFunction pose)
    : _name(std::move(name)), _length(length), _loop(loop), _pose(std::move(pose)) {
    // The negated test refuses NaN too; Animator::Advance divides by this length.
    if (!(length > 0)) throw std::invalid_argument("animation clip '" + _name + "': length must be above 0");
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName) {
    if (!(normalizedTime >= 0 && normalizedTime <= 1))
        throw std::invalid_argument("animation clip '" + _name + "': event '" + functionName +
                                    "' time must be within [0, 1]");
    AnimationEvent e{normalizedTime, std::move(functionName)};
    // Inserting after equal times keeps two events at 0.5 in the order they were added.
    auto at = std::upper_bound(_events.begin(), _events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    _events.insert(at, std::move(e));
    return *this;
}

}  // namespace engine

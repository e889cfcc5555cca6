#pragma once
// A procedural clip: a duration, a looping flag and a pose function that
// writes offsets of named bones for a normalised time in [0, 1], plus events
// raised at normalised times. Clips are shared, immutable assets.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationPose.h"

namespace engine {

struct AnimationEvent {
    float time = 0;            // normalised time in the clip, [0, 1]
    std::string functionName;  // the operation called on the animated object
};

class AnimationClip {
public:
    using PoseFunction = std::function<void(float normalizedTime, AnimationPose& pose)>;

    AnimationClip(std::string name, float length, bool loop, PoseFunction pose);

    const std::string& name() const { return _name; }
    float length() const { return _length; }
    bool isLooping() const { return _loop; }
    const std::vector<AnimationEvent>& events() const { return _events; }

    // Adds an event; events are kept sorted by time. A time outside [0, 1] throws.
    AnimationClip& AddEvent(float normalizedTime, std::string functionName);
    void Sample(float normalizedTime, AnimationPose& pose) const {
        if (_pose) _pose(normalizedTime, pose);
    }

private:
    std::string _name;
    float _length;
    bool _loop;
    PoseFunction _pose;
    std::vector<AnimationEvent> _events;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

// Convenience: make a shared clip.
inline AnimationClipPtr MakeClip(std::string name, float length, bool loop, AnimationClip::PoseFunction pose) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(pose));
}

}  // namespace engine

#pragma once
// Implemented by a component that wants the animation events of the Animator
// on its own object (an event names the operation to run, e.g. "AttackTrigger").
#include <string>

namespace engine {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& functionName) = 0;
};

}  // namespace engine

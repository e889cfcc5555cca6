#pragma once
// Callbacks attached to an animator state. The controller holds a factory;
// every Animator makes its own instances, so a behaviour may keep per-object
// state. Called from the Animator's update (see AnimatorSystem).
#include <string_view>

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // When a transition into the state starts (or the layer enters its default state).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layerIndex) {}
    // Each update while the state plays (also while it fades in or out).
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layerIndex) {}
    // When the state has faded out completely.
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layerIndex) {}
};

}  // namespace engine

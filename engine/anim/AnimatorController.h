#pragma once
// The asset an Animator plays: parameters (float, bool, trigger), layers with
// default weights, each a state machine of states (clip, speed, optional speed
// parameter, behaviours) and transitions (conditions, optional exit time,
// crossfade duration in seconds). Built in code by content; shared read-only.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

// If: bool true / trigger set. IfNot: bool false. Greater / Less: float against threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // normalised time of the source state
    float duration = 0;               // crossfade, seconds
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorStateTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorStateTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }

private:
    friend class AnimatorController;
    friend class AnimatorState;
    const class AnimatorController* _owner = nullptr;

public:
    // Adds a condition on a declared parameter; an unknown name or a mode
    // that does not fit the parameter's type throws.
    AnimatorStateTransition& When(AnimatorConditionMode mode, const std::string& parameter, float threshold = 0);
};

class AnimatorState {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;
    AnimationClipPtr clip;  // may be empty: the state holds the rest pose
    float speed = 1;
    int speedParameter = -1;  // float parameter multiplying the speed, or -1

    std::deque<AnimatorStateTransition> transitions;
    std::vector<BehaviourFactory> behaviours;

    // Makes the speed follow a declared float parameter (times `speed`).
    AnimatorState& SpeedParameter(const std::string& parameter);
    // A transition to another state of the same layer (by name; unknown throws).
    AnimatorStateTransition& AddTransition(const std::string& destination);
    template <class T, class... A> AnimatorState& AddBehaviour(A... args) {
        behaviours.push_back([=]() { return std::unique_ptr<StateMachineBehaviour>(new T(args...)); });
        return *this;
    }

private:
    friend class AnimatorController;
    AnimatorController* _owner = nullptr;
    int _layer = 0;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;  // the first state added
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name) : _name(std::move(name)) {}
    AnimatorController(const AnimatorController&) = delete;  // states point back at their controller
    AnimatorController& operator=(const AnimatorController&) = delete;
    const std::string& name() const { return _name; }

    AnimatorController& AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0);
    int AddLayer(const std::string& name, float defaultWeight = 1);
    // A state in a layer; the first state of a layer is its default state.
    AnimatorState& AddState(int layer, const std::string& name, AnimationClipPtr clip = nullptr);
    // A transition from any state of the layer (checked before the state's own).
    AnimatorStateTransition& AddAnyStateTransition(int layer, const std::string& destination);
    void SetDefaultState(int layer, const std::string& state);

    int FindParameter(int hash) const;                        // index or -1
    int FindState(int layer, const std::string& name) const;  // index or -1
    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::deque<AnimatorControllerLayer>& layers() const { return _layers; }
    AnimatorControllerLayer& layer(int index);

private:
    friend struct AnimatorStateTransition;
    friend class AnimatorState;
    AnimatorStateTransition& NewTransition(std::deque<AnimatorStateTransition>& list, int layer,
                                           const std::string& destination);
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::deque<AnimatorControllerLayer> _layers;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine

/*
 * Builds the state machines an Animator plays, resolving names to indexes as content declares
 * them. States and transitions point back to their controller, so the chained calls on them can
 * look up parameters and sibling states. Because each lookup happens at the call, parameters,
 * layers and states must be declared before anything that refers to them, and a bad reference
 * throws std::invalid_argument on the spot.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

namespace engine {

namespace {
[[noreturn]] void Fail(const std::string& controller, const std::string& what) {
    throw std::invalid_argument("animator controller '" + controller + "': " + what);
}
}  // namespace

AnimatorController& AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type,
                                                     float defaultValue) {
    const int hash = AnimatorHash(name);
    // The test compares hashes, not text, so two different names with the same hash are refused as
    // well; FindParameter could not tell them apart.
    if (FindParameter(hash) >= 0) Fail(_name, "parameter '" + name + "' declared twice");
    // Bools are stored as exactly 0 or 1, so a default of 0.5 on a bool becomes 1; a trigger
    // starts unset whatever default was passed.
    if (type != AnimatorParameterType::Float) defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
    if (type == AnimatorParameterType::Trigger) defaultValue = 0;
    _parameters.push_back({name, hash, type, defaultValue});
    return *this;
}

int AnimatorController::AddLayer(const std::string& name, float defaultWeight) {
    AnimatorControllerLayer layer;
    layer.name = name;
    layer.defaultWeight = defaultWeight;
    _layers.push_back(std::move(layer));
    return int(_layers.size()) - 1;
}

AnimatorControllerLayer& AnimatorController::layer(int index) {
    if (index < 0 || index >= int(_layers.size())) Fail(_name, "no layer " + std::to_string(index));
    return _layers[size_t(index)];
}

AnimatorState& AnimatorController::AddState(int layerIndex, const std::string& name, AnimationClipPtr clip) {
    // layer() throws on a bad index first; FindState would only answer -1 and let it through.
    AnimatorControllerLayer& l = layer(layerIndex);
    if (FindState(layerIndex, name) >= 0) Fail(_name, "state '" + name + "' declared twice in layer " + l.name);
    // A deque keeps references to its elements valid when more are appended, so the caller may
    // hold the returned state while adding others.
    AnimatorState& s = l.states.emplace_back();
    s.name = name;
    s.nameHash = AnimatorHash(name);
    // State Idle in layer Base hashes "Base.Idle" here, which tells it apart from an Idle in
    // another layer.
    s.fullPathHash = AnimatorHash(l.name + "." + name);
    s.clip = std::move(clip);
    s._owner = this;
    s._layer = layerIndex;
    return s;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].hash == hash) return int(i);
    return -1;
}

int AnimatorController::FindState(int layerIndex, const std::string& name) const {
    if (layerIndex < 0 || layerIndex >= int(_layers.size())) return -1;
    const auto& states = _layers[size_t(layerIndex)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

void AnimatorController::SetDefaultState(int layerIndex, const std::string& state) {
    const int s = FindState(layerIndex, state);
    if (s < 0) Fail(_name, "no state '" + state + "'");
    layer(layerIndex).defaultState = s;
}

AnimatorStateTransition& AnimatorController::NewTransition(std::deque<AnimatorStateTransition>& list, int layerIndex,
                                                           const std::string& destination) {
    const int dest = FindState(layerIndex, destination);
    if (dest < 0) Fail(_name, "transition to unknown state '" + destination + "'");
    AnimatorStateTransition& t = list.emplace_back();
    t.destination = dest;
    t._owner = this;
    return t;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(int layerIndex, const std::string& destination) {
    return NewTransition(layer(layerIndex).anyStateTransitions, layerIndex, destination);
}

AnimatorStateTransition& AnimatorState::AddTransition(const std::string& destination) {
    return _owner->NewTransition(transitions, _layer, destination);
}

AnimatorState& AnimatorState::SpeedParameter(const std::string& parameter) {
    const int p = _owner->FindParameter(AnimatorHash(parameter));
    if (p < 0 || _owner->parameters()[size_t(p)].type != AnimatorParameterType::Float)
        Fail(_owner->name(), "speed parameter '" + parameter + "' is not a declared float");
    // The stored index stays good because parameters are appended and not removed or reordered.
    speedParameter = p;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::When(AnimatorConditionMode mode, const std::string& parameter,
                                                       float threshold) {
    const int p = _owner->FindParameter(AnimatorHash(parameter));
    if (p < 0) Fail(_owner->name(), "condition on unknown parameter '" + parameter + "'");
    const auto type = _owner->parameters()[size_t(p)].type;
    const bool numeric = mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    // Greater and Less need a float, If takes a bool or a trigger, IfNot only a bool. Less on a
    // bool fails because numeric is true while the type is not Float.
    if (numeric != (type == AnimatorParameterType::Float) ||
        (mode == AnimatorConditionMode::IfNot && type == AnimatorParameterType::Trigger))
        Fail(_owner->name(), "condition mode does not fit parameter '" + parameter + "'");
    conditions.push_back({mode, p, threshold});
    return *this;
}

}  // namespace engine

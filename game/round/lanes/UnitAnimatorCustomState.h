#pragma once
// A state behaviour that reports which phase its animator state is in (for
// custom one-shots and loops). Made per Animator from the controller's factory;
// lives as long as that Animator keeps its controller.
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace gumbrawl {

class UnitAnimatorCustomState : public engine::StateMachineBehaviour {
public:
    enum class StateType { None = 0, Enter = 1, Update = 2, Exit = 3 };

    explicit UnitAnimatorCustomState(std::string stateName = {}) : _stateName(std::move(stateName)) {}

    const std::string& StateName() const { return _stateName; }
    const engine::AnimatorStateInfo& StateInfo() const { return _stateInfo; }
    StateType CurrentState() const { return _currentState; }

    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int) override {
        _stateInfo = info;
        _currentState = StateType::Enter;
    }
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& info, int) override {
        _stateInfo = info;
        _currentState = StateType::Update;
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& info, int) override {
        _stateInfo = info;
        _currentState = StateType::Exit;
    }

private:
    std::string _stateName;
    engine::AnimatorStateInfo _stateInfo;
    StateType _currentState = StateType::None;
};

}  // namespace gumbrawl

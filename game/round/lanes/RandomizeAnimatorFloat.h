#pragma once
// Gives the Animator on its object a random value for one float parameter when
// the object is created, so copies of one model do not move in step.
#include <string>

#include "engine/core/Behaviour.h"

namespace gumbrawl {

class RandomizeAnimatorFloat : public engine::Behaviour {
public:
    const std::string& ParamName() const { return _paramName; }
    void SetParamName(std::string value) { _paramName = std::move(value); }
    float Min() const { return _min; }
    void SetMin(float value) { _min = value; }
    float Max() const { return _max; }
    void SetMax(float value) { _max = value; }

protected:
    // On creation: a value in [_min, _max] when the name is set and an Animator is present.
    void Awake() override;

private:
    std::string _paramName;
    float _min = 0;
    float _max = 1;
};

}  // namespace gumbrawl

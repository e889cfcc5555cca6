#pragma once
// On its first frame, sends a uniform random number in [minValue, maxValue]
// to a scene float event (random phases and offsets of scene decoration).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace Tovik::EasingUtils {

class SetRandomFloatOnStart : public engine::Behaviour {
public:
    float minValue = 0;
    float maxValue = 1;
    engine::SceneEvent<float> setFloat;

protected:
    void Start() override { setFloat.Invoke(engine::Random::Range(minValue, maxValue)); }
};

}  // namespace Tovik::EasingUtils

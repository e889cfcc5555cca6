#pragma once
// Emits camera shakes: GenerateImpulse(force) starts an impulse whose size is
// force x amplitudeGain along `defaultVelocity`, shaped by a short attack,
// sustain and decay (real time). Every brain in the world feels it.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class ImpulseSource : public Behaviour {
public:
    glm::vec3 defaultVelocity{0.0f, -1.0f, 0.0f};
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    float attackTime = 0.05f, sustainTime = 0.2f, decayTime = 0.7f;

    void GenerateImpulse(float force);
    void GenerateImpulse() { GenerateImpulse(1.0f); }
    float lastImpulseForce() const { return _lastForce; }
    int impulseCount() const { return _count; }

private:
    float _lastForce = 0.0f;
    int _count = 0;
};

}  // namespace engine

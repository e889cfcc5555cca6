#pragma once
// Per-world registry of the enabled virtual cameras and the running impulses.
// Virtual cameras and impulse sources add themselves; brains read from it.
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;
class VirtualCamera;

struct CameraImpulse {
    glm::vec3 velocity{0.0f, -1.0f, 0.0f};  // direction times force
    double startTime = 0.0;                 // unscaled seconds
    float attack = 0.05f, sustain = 0.2f, decay = 0.7f;
    float frequency = 1.0f;
    // 0..1 envelope at `age` seconds; 0 before the start and after the decay.
    float Envelope(float age) const;
    float duration() const { return attack + sustain + decay; }
};

class CameraService {
public:
    explicit CameraService(World& world);

    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    // The live virtual camera with the highest priority, or none.
    VirtualCamera* Best() const;
    uint64_t NextActivation() { return ++_activationCounter; }

    void AddImpulse(const CameraImpulse& impulse) { _impulses.push_back(impulse); }
    // Summed displacement of the impulses at unscaled time `now`; drops finished ones.
    glm::vec3 ImpulseDisplacement(double now);
    // Largest envelope-scaled force running at `now` (what a listener feels).
    float ImpulseStrength(double now) const;
    size_t activeImpulseCount() const { return _impulses.size(); }

private:
    World& _world;
    std::vector<Ref<VirtualCamera>> _cameras;
    std::vector<CameraImpulse> _impulses;
    uint64_t _activationCounter = 0;
};

}  // namespace engine

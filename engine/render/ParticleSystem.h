#pragma once
// CPU particles for short bursts (death splashes, sparkles): on Play it emits
// `burstCount` particles (and `rateOverTime` per second while `looping`) with a
// start colour, size, speed, rotation and lifetime; they fall with `gravity`,
// fade out and die. Simulated in Update with scaled time; drawn as camera-facing
// quads. Lives on the splash object that the game instantiates and destroys.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

struct ParticleRange {
    float min = 1.0f, max = 1.0f;
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float rotation = 0.0f;  // degrees around the view axis
        float size = 0.2f;
        float age = 0.0f;
        float lifetime = 1.0f;
        Color color{1.0f};
    };

    // Main settings.
    Color startColor{1.0f};
    ParticleRange startLifetime{0.6f, 1.0f};
    ParticleRange startSpeed{2.0f, 4.0f};
    ParticleRange startSize{0.15f, 0.3f};
    ParticleRange startRotation{0.0f, 360.0f};  // degrees
    float gravity = 9.81f;
    bool looping = false;
    float duration = 1.0f;
    float rateOverTime = 0.0f;  // per second while emitting
    int burstCount = 20;        // emitted at once on Play
    int maxParticles = 500;
    bool playOnAwake = true;
    float coneAngle = 35.0f;  // spread around the object's up axis, degrees
    bool fadeOut = true;

    void Play();
    // Stops emitting; particles already out live on unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Room for `count` live particles, so that emitting that many allocates nothing.
    void ReserveParticles(int count) { _particles.reserve(size_t(std::max(count, 0))); }
    void Emit(int count);
    bool isEmitting() const { return _emitting; }
    bool isPlaying() const { return _emitting || !_particles.empty(); }
    bool isStopped() const { return !isPlaying(); }
    int particleCount() const { return int(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Advances the simulation (Update calls it with the scaled delta).
    void Simulate(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;  // step 4, scaled time

private:
    std::vector<Particle> _particles;
    bool _emitting = false;
    float _elapsed = 0.0f;
    float _emitDebt = 0.0f;
};

}  // namespace engine

/*
 * Runs a particle effect on the CPU: Play starts emission with a burst, and Update passes the
 * frame's delta to Simulate, which ages and moves particles, drops the dead and emits new ones.
 * New particles come from Emit, which enforces maxParticles. Emission and live particles are
 * separate, so an effect still counts as playing after emission ends until its last particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

namespace engine {
namespace {
// A range whose max is not above its min gives min and draws no random number.
float Pick(const ParticleRange& r) { return r.max > r.min ? Random::Range(r.min, r.max) : r.min; }
}  // namespace

void ParticleSystem::Awake() {
    World::Current().Service<RenderService>();
    castShadows = false;
    if (sharedMaterials.empty()) {
        auto m = std::make_shared<Material>(Shader::Find("Particles/Unlit"), "Particle");
        // RenderService sorts queues from 2500 up far to near, as blending needs, so 3000 puts
        // particles there.
        m->renderQueue = 3000;
        sharedMaterials.push_back(m);
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Enabling again does not restart an effect that is still emitting or has particles out.
    if (playOnAwake && !_emitting && _particles.empty()) Play();
}

void ParticleSystem::Play() {
    _emitting = true;
    _elapsed = 0.0f;
    _emitDebt = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform()->position();
    const glm::quat rot = transform()->rotation();
    const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && int(_particles.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        const float yaw = Random::Range(0.0f, glm::two_pi<float>());
        // Tilt is measured from the local up axis and is uniform in angle, so directions crowd
        // towards the middle of the cone.
        const float tilt = Random::Range(0.0f, spread);
        const glm::vec3 local(std::sin(tilt) * std::cos(yaw), std::cos(tilt), std::sin(tilt) * std::sin(yaw));
        p.velocity = rot * local * Pick(startSpeed);
        p.rotation = Pick(startRotation);
        p.size = Pick(startSize);
        // The floor keeps the division by lifetime in Simulate away from zero.
        p.lifetime = std::max(0.01f, Pick(startLifetime));
        p.color = startColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        if (fadeOut) p.color.a = startColor.a * std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    }
    // The dead go before anything is emitted, which frees room under maxParticles; new particles
    // first age on the next step.
    _particles.erase(
        std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        _particles.end());
    if (!_emitting) return;
    _elapsed += dt;
    if (rateOverTime > 0.0f) {
        _emitDebt += rateOverTime * dt;
        // The fraction carries over: at 10 per second and a step of 0.25, the debt is 2.5, so 2
        // are emitted and 0.5 waits.
        const int n = int(_emitDebt);
        _emitDebt -= float(n);
        Emit(n);
    }
    if (_elapsed >= duration) {
        if (looping) {
            _elapsed = 0.0f;
            Emit(burstCount);
        } else {
            _emitting = false;
        }
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace engine

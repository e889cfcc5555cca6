// Virtual cameras, the blending brain, impulses and the per-world registry.
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraService.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// --- VirtualCamera

CameraState VirtualCamera::State() const { return {transform()->position(), transform()->rotation(), fieldOfView}; }

void VirtualCamera::OnEnable() {
    // Each enable takes a fresh, larger number, so a camera switched off and on again moves ahead
    // of others with equal priority.
    auto& service = World::Current().Service<CameraService>();
    _activation = service.NextActivation();
    service.Add(this);
}

void VirtualCamera::OnDisable() {
    if (auto* service = World::Current().FindService<CameraService>()) service->Remove(this);
}

// --- CameraService

float CameraImpulse::Envelope(float age) const {
    if (age < 0.0f || age >= duration()) return 0.0f;
    if (age < attack) return attack > 0.0f ? age / attack : 1.0f;
    if (age < attack + sustain) return 1.0f;
    // With the default 0.05, 0.2 and 0.7 timings, age 0.6 gives t = 0.35 / 0.7 = 0.5, so half the
    // force remains.
    const float t = decay > 0.0f ? (age - attack - sustain) / decay : 1.0f;
    return 1.0f - EaseInOut(t);
}

CameraService::CameraService(World& world) : _world(world) {}

void CameraService::Add(VirtualCamera* camera) {
    // Removing first keeps a camera listed at most once and also drops entries whose camera is
    // gone.
    Remove(camera);
    _cameras.emplace_back(camera);
}

void CameraService::Remove(VirtualCamera* camera) {
    std::erase_if(_cameras, [camera](const Ref<VirtualCamera>& r) { return !r || r.Get() == camera; });
}

VirtualCamera* CameraService::Best() const {
    VirtualCamera* best = nullptr;
    for (const auto& r : _cameras) {
        VirtualCamera* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
            best = c;
    }
    return best;
}

glm::vec3 CameraService::ImpulseDisplacement(double now) {
    // Subtracts in double before narrowing, so ages stay precise late in a long session. Impulses
    // with a future start stay queued.
    std::erase_if(_impulses, [now](const CameraImpulse& i) { return float(now - i.startTime) >= i.duration(); });
    glm::vec3 sum(0.0f);
    for (const CameraImpulse& i : _impulses) {
        const float age = float(now - i.startTime);
        // A frequency of 1 gives six full swings per second.
        const float w = glm::two_pi<float>() * 6.0f * i.frequency * age;
        // A wobble around the impulse direction, mostly along it.
        const glm::vec3 side = glm::length(glm::cross(i.velocity, glm::vec3(0, 1, 0))) > 1e-4f
                                   ? glm::normalize(glm::cross(i.velocity, glm::vec3(0, 1, 0)))
                                   : glm::vec3(1, 0, 0);
        // The sideways part has half the size and a different rate and phase, so the path does not
        // retrace one straight line.
        sum += (i.velocity * std::sin(w) + side * glm::length(i.velocity) * 0.5f * std::sin(w * 1.37f + 1.0f)) *
               i.Envelope(age);
    }
    return sum;
}

// Leaves finished impulses in the list; their envelope is 0, so they cannot affect the maximum.
float CameraService::ImpulseStrength(double now) const {
    float strongest = 0.0f;
    for (const CameraImpulse& i : _impulses)
        strongest = std::max(strongest, glm::length(i.velocity) * i.Envelope(float(now - i.startTime)));
    return strongest;
}

// --- ImpulseSource

void ImpulseSource::GenerateImpulse(float force) {
    CameraImpulse impulse;
    impulse.velocity = defaultVelocity * force * amplitudeGain;
    impulse.startTime = Time::unscaledTime();
    impulse.attack = attackTime;
    impulse.sustain = sustainTime;
    impulse.decay = decayTime;
    impulse.frequency = frequencyGain;
    World::Current().Service<CameraService>().AddImpulse(impulse);
    _lastForce = force;
    ++_count;
}

// --- CameraBrain

void CameraBrain::LateUpdate() { ManualUpdate(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void CameraBrain::ManualUpdate(float dt) {
    auto& service = World::Current().Service<CameraService>();
    VirtualCamera* best = service.Best();
    Camera* camera = GetComponent<Camera>();
    if (best != _active.Get()) {
        // Blending needs a picture to start from and a previous camera that still exists;
        // otherwise the view cuts.
        const bool blend = _hasOutput && best && _active && defaultBlend.style != CameraBlendDefinition::Style::Cut &&
                           defaultBlend.time > 0.0f;
        if (blend) {
            // Starting from the last output, not the old camera's state, keeps the view from
            // jumping when a switch interrupts a running blend.
            _blendFrom = _output;
            _blendElapsed = 0.0f;
            _blendDuration = defaultBlend.time;
        } else {
            _blendDuration = 0.0f;
        }
        _active = best;
    } else if (IsBlending()) {
        // The switching frame does not advance, so a blend begins exactly at its start state. With
        // a 2 second blend and 0.5 second steps, the next frame has t = 0.25, eased to about
        // 0.156.
        _blendElapsed += std::max(0.0f, dt);
    }
    if (!best) return;  // nothing to show: the camera keeps its placement
    // Read anew each frame, so a blend homes in on a camera that is still moving.
    const CameraState target = best->State();
    if (IsBlending()) {
        float t = _blendElapsed / _blendDuration;
        if (defaultBlend.style == CameraBlendDefinition::Style::EaseInOut) t = EaseInOut(t);
        _output = CameraState::Lerp(_blendFrom, target, t);
    } else {
        _output = target;
    }
    _hasOutput = true;
    // Uses the same unscaled clock that stamps the impulses, whatever ignoreTimeScale says.
    const glm::vec3 shake = service.ImpulseDisplacement(Time::unscaledTime()) * impulseGain;
    // The shake goes only to the transform; stored in the output, it would leak into the start of
    // the next blend.
    transform()->SetPosition(_output.position + shake);
    transform()->SetRotation(_output.rotation);
    if (camera) camera->fieldOfView = _output.fieldOfView;
}

}  // namespace engine

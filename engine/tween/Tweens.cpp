/*
 * Wraps a Transform property, or the world's time scale, in a getter/setter pair over a vec4 and
 * hands it to the current world's TweenManager, which runs the tween. Vectors travel in x, y, z
 * with w at 0; rotations fill all four and set the quat flag. The transform is both captured by
 * the pair and passed as the tween's target, so its destruction ends the tween before the pair is
 * used. TweenLookAt starts as a TweenRotation and then replaces how the end value is found.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {
namespace {

glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// glm's quaternion constructor takes w first, while the packed form keeps it last.
glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

}  // namespace

Tween TweenPosition(Transform* target, const glm::vec3& end, float duration) {
    Ref<Transform> t(target);
    return TweenManager::Get().Create(
        target, true, [t]() { return glm::vec4(t->position(), 0); },
        [t](const glm::vec4& v) { t->SetPosition(glm::vec3(v)); }, glm::vec4(end, 0), duration);
}

Tween TweenLocalPosition(Transform* target, const glm::vec3& end, float duration) {
    Ref<Transform> t(target);
    return TweenManager::Get().Create(
        target, true, [t]() { return glm::vec4(t->localPosition(), 0); },
        [t](const glm::vec4& v) { t->SetLocalPosition(glm::vec3(v)); }, glm::vec4(end, 0), duration);
}

Tween TweenScale(Transform* target, const glm::vec3& end, float duration) {
    Ref<Transform> t(target);
    return TweenManager::Get().Create(
        target, true, [t]() { return glm::vec4(t->localScale(), 0); },
        [t](const glm::vec4& v) { t->SetLocalScale(glm::vec3(v)); }, glm::vec4(end, 0), duration);
}

Tween TweenScale(Transform* target, float end, float duration) { return TweenScale(target, glm::vec3(end), duration); }

Tween TweenRotation(Transform* target, const glm::quat& end, float duration) {
    Ref<Transform> t(target);
    // The last argument selects slerp. The setter normalises so that the transform gets a unit
    // quaternion even if the interpolated one has drifted in length.
    return TweenManager::Get().Create(
        target, true, [t]() { return Pack(t->rotation()); },
        [t](const glm::vec4& v) { t->SetRotation(glm::normalize(Unpack(v))); }, Pack(end), duration, true);
}

// Whole turns are lost in the quaternion: 450 degrees about an axis ends at the same orientation
// as 90.
Tween TweenRotation(Transform* target, const glm::vec3& endEulerDegrees, float duration) {
    return TweenRotation(target, glm::quat(glm::radians(endEulerDegrees)), duration);
}

Tween TweenLocalRotation(Transform* target, const glm::vec3& endEulerDegrees, float duration) {
    Ref<Transform> t(target);
    return TweenManager::Get().Create(
        target, true, [t]() { return Pack(t->localRotation()); },
        [t](const glm::vec4& v) { t->SetLocalRotation(glm::normalize(Unpack(v))); },
        Pack(glm::quat(glm::radians(endEulerDegrees))), duration, true);
}

Tween TweenLookAt(Transform* target, const glm::vec3& worldPoint, float duration, const glm::vec3& up) {
    // The current rotation is only a placeholder end; endAtStart below supplies the real one.
    Tween tw = TweenRotation(target, target ? target->rotation() : glm::quat(1, 0, 0, 0), duration);
    if (auto* r = TweenManager::Get().Resolve(tw)) {
        Ref<Transform> t(target);
        r->extras->endAtStart = [t, worldPoint, up]() {
            glm::vec3 dir = worldPoint - t->position();
            // Closer than 1e-6 units there is no usable direction to normalise, so the target
            // keeps its rotation.
            if (glm::dot(dir, dir) < 1e-12f) return Pack(t->rotation());
            dir = glm::normalize(dir);
            glm::vec3 u = up;
            // An up within about 0.8 degrees of the direction gives no stable sideways axis. With
            // the default up and a point straight above, the dot product is 1 and +z takes over.
            if (std::abs(glm::dot(dir, glm::normalize(u))) > 0.9999f) u = glm::vec3(0, 0, 1);
            return Pack(glm::quatLookAtLH(dir, u));
        };
    }
    return tw;
}

Tween TweenTimeScale(float end, float duration) {
    // The pair holds the world current at this call, not whichever is current when the tween runs.
    World* w = &World::Current();
    Tween t = TweenManager::Get().Create(
        nullptr, false, [w]() { return glm::vec4(w->timeScale(), 0, 0, 0); },
        [w](const glm::vec4& v) { w->SetTimeScale(v.x); }, glm::vec4(end, 0, 0, 0), duration);
    // On scaled time the tween would slow itself down, and one starting from a scale of 0 would
    // not move at all.
    t.SetUnscaled(true);
    return t;
}

Sequence NewSequence() { return TweenManager::Get().CreateSequence(); }

}  // namespace engine

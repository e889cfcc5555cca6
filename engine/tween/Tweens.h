#pragma once
// Factories of the tween engine. Each tween runs from the value it finds when
// it starts (its first update) to the end value; default ease out-quad,
// scaled time, one loop, auto-kill. Target-bound tweens die with their target.
//   TweenPosition(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack);
//   Sequence s = NewSequence(); s.Append(a).Join(b).AppendInterval(1).AppendCallback([]{ ... });
//   co_await TweenFloat(this, getter, setter, 1.0f, 2.0f);
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// A float behind a getter/setter pair, bound to a target.
template <class G, class S> Tween TweenFloat(Object* target, G getter, S setter, float end, float duration) {
    return TweenManager::Get().Create(
        target, true, [g = std::move(getter)]() { return glm::vec4(g(), 0, 0, 0); },
        [s = std::move(setter)](const glm::vec4& v) { s(v.x); }, glm::vec4(end, 0, 0, 0), duration);
}

// A float with no target: the caller keeps the pair valid while it runs.
template <class G, class S> Tween TweenTo(G getter, S setter, float end, float duration) {
    return TweenManager::Get().Create(
        nullptr, false, [g = std::move(getter)]() { return glm::vec4(g(), 0, 0, 0); },
        [s = std::move(setter)](const glm::vec4& v) { s(v.x); }, glm::vec4(end, 0, 0, 0), duration);
}

// A plain value from `from` to `to` handed to `setter` on each update.
template <class S> Tween TweenValue(Object* target, float from, float to, float duration, S setter) {
    return TweenManager::Get().Create(
        target, target != nullptr, [from]() { return glm::vec4(from, 0, 0, 0); },
        [s = std::move(setter)](const glm::vec4& v) { s(v.x); }, glm::vec4(to, 0, 0, 0), duration);
}

template <class G, class S> Tween TweenColor(Object* target, G getter, S setter, const glm::vec4& end, float duration) {
    return TweenManager::Get().Create(
        target, true, [g = std::move(getter)]() { return glm::vec4(g()); },
        [s = std::move(setter)](const glm::vec4& v) { s(v); }, end, duration);
}

// Opacity of a colour behind a getter/setter pair; the colour's rgb stays.
template <class G, class S> Tween TweenAlpha(Object* target, G getter, S setter, float endAlpha, float duration) {
    Tween t = TweenManager::Get().Create(
        target, true, [g = std::move(getter)]() { return glm::vec4(g()); },
        [s = std::move(setter)](const glm::vec4& v) { s(v); }, glm::vec4(0, 0, 0, endAlpha), duration);
    if (auto* r = TweenManager::Get().Resolve(t)) r->alphaOnly = true;
    return t;
}

// An anchored position (or any 2-D value) behind a getter/setter pair.
template <class G, class S>
Tween TweenAnchoredPosition(Object* target, G getter, S setter, const glm::vec2& end, float duration) {
    return TweenManager::Get().Create(
        target, true, [g = std::move(getter)]() { return glm::vec4(glm::vec2(g()), 0, 0); },
        [s = std::move(setter)](const glm::vec4& v) { s(glm::vec2(v)); }, glm::vec4(end, 0, 0), duration);
}

// Transform tweens: world position, local position, local scale, world rotation.
Tween TweenPosition(Transform* target, const glm::vec3& end, float duration);
Tween TweenLocalPosition(Transform* target, const glm::vec3& end, float duration);
Tween TweenScale(Transform* target, const glm::vec3& end, float duration);
Tween TweenScale(Transform* target, float end, float duration);
Tween TweenRotation(Transform* target, const glm::quat& end, float duration);
Tween TweenRotation(Transform* target, const glm::vec3& endEulerDegrees, float duration);
Tween TweenLocalRotation(Transform* target, const glm::vec3& endEulerDegrees, float duration);
// Turns +z of the target towards a world point (all axes); the end rotation is
// taken when the tween starts.
Tween TweenLookAt(Transform* target, const glm::vec3& worldPoint, float duration, const glm::vec3& up = {0, 1, 0});

// The world's time scale; unscaled by default, since it changes its own clock.
Tween TweenTimeScale(float end, float duration);

Sequence NewSequence();

// Kills every top-level tween bound to `target` (optionally completing it first).
inline int KillTweens(Object* target, bool complete = false) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillTweensOf(target, complete) : 0;
}

}  // namespace engine

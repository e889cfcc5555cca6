/*
 * Steps the listed animators once per frame from a step registered with the world. Each animator
 * stores its own index in the list, so adding and removing need no search. A removal during a tick
 * only blanks the entry; the outermost tick closes the gaps.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world) : _world(world) {
    _animators.reserve(512);  // a busy round's units: enlisting a spawned one allocates nothing
    world.AddFrameStep(FramePhase::Simulation, kFrameStepOrder, [this] { Tick(_world.deltaTime()); });
}

void AnimatorSystem::Add(Animator* animator) {
    if (animator->_systemSlot >= 0) return;
    animator->_systemSlot = int(_animators.size());
    _animators.push_back(animator);
    ++_live;
}

void AnimatorSystem::Remove(Animator* animator) {
    const int slot = animator->_systemSlot;
    if (slot < 0) return;
    animator->_systemSlot = -1;
    --_live;
    if (_ticking > 0) {
        _animators[size_t(slot)] = nullptr;
        _holes = true;
        return;
    }
    // Move the last one into the hole (which may be the removed one itself).
    Animator* last = _animators.back();
    _animators[size_t(slot)] = last;
    last->_systemSlot = slot;
    _animators.pop_back();
    // When the removed one was last, the lines above gave it a slot again, so clear it once more.
    animator->_systemSlot = -1;
}

void AnimatorSystem::Tick(float deltaSeconds) {
    ++_ticking;
    const bool seen = _world.FrameDrawn();
    // The length is read once: an animator added by a step first runs on a later tick.
    const size_t n = _animators.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = _animators[i];
        if (!a) continue;
        const bool pose = seen || a->cullingMode == AnimatorCullingMode::AlwaysAnimate;
        World::Guard(a, "Animator update", [&] { a->Step(deltaSeconds, pose); });
    }
    --_ticking;
    if (_ticking == 0 && _holes) {
        _holes = false;
        _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
        // Compaction shifted entries, so renumber them.
        for (size_t i = 0; i < _animators.size(); ++i) _animators[i]->_systemSlot = int(i);
    }
}

}  // namespace engine

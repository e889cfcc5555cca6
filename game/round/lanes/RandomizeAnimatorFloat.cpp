/*
 * Sets one named Animator float to a random value on waking, and does nothing without a name or an
 * Animator.
 */
#include "game/round/lanes/RandomizeAnimatorFloat.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace gumbrawl {

void RandomizeAnimatorFloat::Awake() {
    if (_paramName.empty()) return;
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    animator->SetFloat(_paramName, engine::Random::Range(_min, _max));
}

}  // namespace gumbrawl

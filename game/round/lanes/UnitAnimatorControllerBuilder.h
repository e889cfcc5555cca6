#pragma once
// Builds the animator controller every unit model uses with UnitAnimator:
// all of its parameters, the base locomotion layer (0), the attack layer (1)
// and the overlay layer (2) with the custom states that report their phase.
// Content calls it once per unit class with that class's clips.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace gumbrawl {

struct UnitAnimationClips {
    engine::AnimationClipPtr idle;               // required
    engine::AnimationClipPtr walk;               // required; plays while "MoveSpeed" > 0.1
    engine::AnimationClipPtr attack;             // required; should raise "AttackTrigger"
    engine::AnimationClipPtr altAttack;          // optional, "AltAttacking"
    engine::AnimationClipPtr recruited;          // optional, trigger "Recruited"
    engine::AnimationClipPtr win;                // optional, "Win" on the overlay
    engine::AnimationClipPtr customLoop;         // optional, "CustomLoop" on the overlay
    engine::AnimationClipPtr customOneShots[3];  // optional, "CustomOneShot", "...2", "...3"
    engine::AnimationClipPtr overridedAttack;    // optional: the custom attack on the overlay
    std::string overridedAttackName;             // its bool parameter
};

// Missing required clips or an override without a name throw std::invalid_argument.
std::shared_ptr<engine::AnimatorController> BuildUnitAnimatorController(const std::string& name,
                                                                        const UnitAnimationClips& clips);

}  // namespace gumbrawl

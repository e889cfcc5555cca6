/*
 * Turns one unit class's clips into a controller in a fixed order: check the clips, declare the
 * parameters, then add the locomotion, attack and overlay layers. Optional clips add states just
 * when they are present, while their parameters exist either way, except for the overridden
 * attack's bool. States are wired by their position or as the newest in their layer, so the order
 * of the AddState calls matters.
 */
#include "game/round/lanes/UnitAnimatorControllerBuilder.h"

#include <stdexcept>

#include "game/round/lanes/UnitAnimator.h"
#include "game/round/lanes/UnitAnimatorCustomState.h"

namespace gumbrawl {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

namespace {
constexpr float kLocomotionFade = 0.15f;
constexpr float kAttackFade = 0.1f;

// A bool-driven state: enter while the bool is true, leave to `back` when false.
void BoolState(engine::AnimatorController& c, int layer, const std::string& state, const std::string& param,
               const engine::AnimationClipPtr& clip, const std::string& back, float fade) {
    c.AddState(layer, state, clip);
    // `back` has to be in the layer already, since the index found here is used directly; this is
    // why "Empty" is added before the first BoolState call on a layer.
    const int from = c.FindState(layer, back);
    c.layer(layer).states[size_t(from)].AddTransition(state).When(AnimatorConditionMode::If, param).Duration(fade);
    // The new state is still the last in its layer, so back() reaches it. Callers rely on the same
    // thing when they attach a speed parameter or behaviour right after this call.
    c.layer(layer).states.back().AddTransition(back).When(AnimatorConditionMode::IfNot, param).Duration(fade);
}
}  // namespace

std::shared_ptr<engine::AnimatorController> BuildUnitAnimatorController(const std::string& name,
                                                                        const UnitAnimationClips& clips) {
    if (!clips.idle || !clips.walk || !clips.attack)
        throw std::invalid_argument("unit animator '" + name + "': idle, walk and attack clips are required");
    if (clips.overridedAttack && clips.overridedAttackName.empty())
        throw std::invalid_argument("unit animator '" + name + "': the overridden attack needs a parameter name");

    auto c = std::make_shared<engine::AnimatorController>(name);
    using T = AnimatorParameterType;
    c->AddParameter("MoveSpeed", T::Float).AddParameter("Attacking", T::Bool).AddParameter("AltAttacking", T::Bool);
    c->AddParameter("AltAttacking2", T::Bool).AddParameter("Win", T::Bool).AddParameter("Recruited", T::Trigger);
    c->AddParameter("AttackSpeed", T::Float, 1).AddParameter("CustomLoopSpeed", T::Float, 1);
    c->AddParameter(UnitAnimator::CustomOneShotName, T::Trigger)
        .AddParameter(UnitAnimator::CustomOneShot2Name, T::Trigger)
        .AddParameter(UnitAnimator::CustomOneShot3Name, T::Trigger)
        .AddParameter("CustomLoop", T::Bool);
    if (clips.overridedAttack) c->AddParameter(clips.overridedAttackName, T::Bool);

    // Layer 0: locomotion.
    const int base = c->AddLayer("Base", 1);
    c->AddState(base, "Idle", clips.idle);
    c->AddState(base, "Walk", clips.walk);
    // Index 0 is Idle and 1 is Walk because of the order they were added in. Both comparisons are
    // strict: 0.3 leads to Walk, 0 leads back to Idle, and exactly 0.1 keeps the current state.
    c->layer(base)
        .states[0]
        .AddTransition("Walk")
        .When(AnimatorConditionMode::Greater, "MoveSpeed", 0.1f)
        .Duration(kLocomotionFade);
    c->layer(base)
        .states[1]
        .AddTransition("Idle")
        .When(AnimatorConditionMode::Less, "MoveSpeed", 0.1f)
        .Duration(kLocomotionFade);
    if (clips.recruited) {
        // Comes after Idle and Walk so that their indices stay 0 and 1. No parameter ends this
        // state: it plays through once, then fades to Idle.
        c->AddState(base, "Recruited", clips.recruited).AddTransition("Idle").ExitTime(1).Duration(kLocomotionFade);
        c->AddAnyStateTransition(base, "Recruited").When(AnimatorConditionMode::If, "Recruited");
    }

    // Layer 1: the normal attack, faded in and out by UnitAnimator.
    const int attack = c->AddLayer("Attack", 0);
    c->AddState(attack, "Empty");
    BoolState(*c, attack, "Attack", "Attacking", clips.attack, "Empty", kAttackFade);
    c->layer(attack).states.back().SpeedParameter("AttackSpeed");
    if (clips.altAttack) {
        BoolState(*c, attack, "AltAttack", "AltAttacking", clips.altAttack, "Empty", kAttackFade);
        c->layer(attack).states.back().SpeedParameter("AttackSpeed");
    }

    // Layer 2: overlays sharing one weight.
    const int overlay = c->AddLayer("Overlay", 0);
    c->AddState(overlay, "Empty");
    if (clips.win) BoolState(*c, overlay, "Win", "Win", clips.win, "Empty", kAttackFade);
    if (clips.customLoop) {
        BoolState(*c, overlay, UnitAnimator::CustomLoopName, "CustomLoop", clips.customLoop, "Empty", kAttackFade);
        c->layer(overlay)
            .states.back()
            .SpeedParameter("CustomLoopSpeed")
            .AddBehaviour<UnitAnimatorCustomState>(std::string(UnitAnimator::CustomLoopName));
    }
    if (clips.overridedAttack) {
        BoolState(*c, overlay, "OverridedAttack", clips.overridedAttackName, clips.overridedAttack, "Empty",
                  kAttackFade);
        // Follows the custom loop's speed, not "AttackSpeed", so a change to "CustomLoopSpeed"
        // affects both states.
        c->layer(overlay).states.back().SpeedParameter("CustomLoopSpeed");
    }
    const char* oneShotNames[] = {UnitAnimator::CustomOneShotName, UnitAnimator::CustomOneShot2Name,
                                  UnitAnimator::CustomOneShot3Name};
    // One string serves as state name, trigger and behaviour label. Slots may be filled in any
    // combination: with just customOneShots[1] set, the layer gets the CustomOneShot2 state alone,
    // though all three triggers exist.
    for (int i = 0; i < 3; ++i) {
        if (!clips.customOneShots[i]) continue;
        const std::string state = oneShotNames[i];
        c->AddState(overlay, state, clips.customOneShots[i])
            .AddBehaviour<UnitAnimatorCustomState>(state)
            .AddTransition("Empty")
            .ExitTime(1);
        // Raising the trigger again while its own state is playing does not restart the clip.
        c->AddAnyStateTransition(overlay, state).When(AnimatorConditionMode::If, state).canTransitionToSelf = false;
    }
    return c;
}

}  // namespace gumbrawl

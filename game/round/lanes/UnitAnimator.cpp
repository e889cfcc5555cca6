/*
 * Turns the behaviour's calls into Animator parameters and layer weights. Init must come first, as
 * it finds the Animator and the one-shots; without an Animator the parameter and layer calls do
 * nothing. Attacks and custom loops fade their layer through SetAttackLayerWeight, while
 * celebrations and one-shots set the overlay weight at once. Since several features share the
 * overlay layer, pending fades and delayed calls are held in handles and stopped before a newer
 * request takes over.
 */
#include "game/round/lanes/UnitAnimator.h"

#include <glm/common.hpp>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/round/board/UnitRenderers.h"
#include "libs/coroutine_wrapper/CoroutineWrapperMethods.h"

namespace gumbrawl {

using Tovik::CoroutineWrapper::CoroutineWrapperMethods;

void UnitAnimator::Init() {
    // The model's renderer hub knows its animator; models without one (hand-built
    // test rigs) are searched for the first animator below the unit.
    _animator = nullptr;
    if (auto* renderers = GetComponentInChildren<UnitRenderers>(true)) {
        // The hub is initialised before its animator is read.
        renderers->Init();
        _animator = renderers->animator();
    }
    if (!_animator) _animator = GetComponentInChildren<engine::Animator>(true);
    // Cleared so that a second Init rebuilds the table instead of adding to it.
    _oneShots.clear();
    _currentOneShotIndex = -1;
    if (!_animator) {
        engine::LogWarning("UnitAnimator on '{}': no Animator under the unit", gameObject()->name());
        return;
    }
    // One-shot i is the trigger "CustomOneShot{i+1}" with the custom state of the same name.
    const std::pair<int, const char*> table[] = {{HASH_CUSTOM_ONESHOT, CustomOneShotName},
                                                 {HASH_CUSTOM_ONESHOT_2, CustomOneShot2Name},
                                                 {HASH_CUSTOM_ONESHOT_3, CustomOneShot3Name}};
    for (const auto& [hash, name] : table) {
        // Stops at the first gap to keep the indexes in step with the names: a model with the
        // first and third one-shot but not the second registers just index 0.
        if (!_animator->HasParameter(hash) || !FindCustomState(name)) break;
        _oneShots.push_back({hash, name});
    }
}

UnitAnimatorCustomState* UnitAnimator::FindCustomState(const std::string& name) const {
    if (!_animator) return nullptr;
    for (auto* state : _animator->GetBehaviours<UnitAnimatorCustomState>())
        if (state->StateName() == name) return state;
    return nullptr;
}

UnitAnimatorCustomState* UnitAnimator::CurrentOneShotState() const {
    if (_currentOneShotIndex < 0 || _currentOneShotIndex >= int(_oneShots.size())) return nullptr;
    return FindCustomState(_oneShots[size_t(_currentOneShotIndex)].stateName);
}

void UnitAnimator::SetMoveSpeed(float speed) {
    if (_overridedRun) {
        // An overridden run has no speed blend, only on and off: 0.4 stops the loop and 0.6 starts
        // it.
        SetCustomLoopState(speed > 0.5f);
        return;
    }
    _currentMoveSpeed = speed;
    if (_animator) _animator->SetFloat(HASH_MOVE, speed);
}

void UnitAnimator::SetIsAttacking(bool isAttacking) {
    if (_overridedAttack) HandleAttack(engine::Animator::StringToHash(_overridedAttackName), OverlayLayer, isAttacking);
    else HandleAttack(HASH_ATTACK, AttackLayer, isAttacking);
    _isAttacking = isAttacking;
}

void UnitAnimator::HandleAttack(int parameter, int layer, bool isAttacking) {
    if (!_animator) return;
    // The Animator's own parameter decides whether an attack is running, so a repeated stop does
    // not restart the fade-out.
    const bool running = _animator->GetBool(parameter);
    if (isAttacking) {
        // A start while the attack already runs changes nothing: the clip keeps
        // playing and raising its events, the layer stays on.
        if (running) return;
        _animator->SetBool(parameter, true);
        // A switch-off still pending from the last stop would otherwise fade the layer out in the
        // middle of the new attack.
        CancelFades();
        SetAttackLayerWeight(layer, 1);
        return;
    }
    if (!running) return;
    CancelFades();
    // Brings the layer to full weight even if its fade-in was cut short, then holds it for the
    // delay. With the defaults the fade-out begins 1 second after the stop and takes about half a
    // second.
    SetAttackLayerWeight(layer, 1);
    _animator->SetBool(parameter, false);
    _attackDelayedDisableRoutine = CoroutineWrapperMethods::RunDelayed(
        *this, _attackLayerDisableDelay, [this, layer] { SetAttackLayerWeight(layer, 0); });
}

// Stops both the delayed switch-off and the fade itself; stopping just the fade would let the
// delayed call start another.
void UnitAnimator::CancelFades() {
    StopRoutine(_attackDelayedDisableRoutine);
    StopRoutine(_setAttackWeightRoutine);
    _attackDelayedDisableRoutine = {};
    _setAttackWeightRoutine = {};
}

void UnitAnimator::SetAttackSpeed(float speed) {
    if (!_animator) return;
    // An overridden attack plays as a custom loop, which has a speed parameter of its own.
    _animator->SetFloat(_overridedAttack ? HASH_CUSTOM_LOOP_SPEED : HASH_ATTACK_SPEED, speed);
}

void UnitAnimator::SetIsAltAttacking(bool value) {
    // With an overridden attack, switching on plays the second one-shot, so the model must have
    // registered at least two. Switching off still goes to the ordinary parameter.
    if (_overridedAttack && value) PlayCustomOneShot(1);
    else if (_animator) _animator->SetBool(HASH_ALT_ATTACK, value);
    _isAltAttacking = value;
}

void UnitAnimator::SetIsAltAttacking2(bool value) {
    if (_animator) _animator->SetBool(HASH_ALT_ATTACK_2, value);
    _isAltAttacking2 = value;
}

void UnitAnimator::SetCelebrating(bool isCelebrating) {
    if (!_animator) return;
    _animator->SetLayerWeight(OverlayLayer, isCelebrating ? 1.0f : 0.0f);
    _animator->SetBool(HASH_WIN, isCelebrating);
}

void UnitAnimator::Recruited() {
    if (_animator) _animator->SetTrigger(HASH_RECRUITED);
}

void UnitAnimator::SetCustomLoopState(bool value) {
    if (!_animator) return;
    _animator->SetBool(HASH_CUSTOM_LOOP, value);
    CancelFades();
    SetAttackLayerWeight(OverlayLayer, value ? 1.0f : 0.0f);
}

// Blocks only a replay of the same one-shot while its state is in progress; a different index may
// cut in at once. A missing state counts as finished.
bool UnitAnimator::CanInterruptCurrentOneShot(int newOneShotIndex) const {
    if (_currentOneShotIndex < 0 || _currentOneShotIndex != newOneShotIndex) return true;
    const UnitAnimatorCustomState* state = CurrentOneShotState();
    if (!state) return true;
    const auto phase = state->CurrentState();
    return phase == UnitAnimatorCustomState::StateType::None || phase == UnitAnimatorCustomState::StateType::Exit;
}

void UnitAnimator::PlayCustomOneShot(int index) {
    if (!_animator || !CanInterruptCurrentOneShot(index)) return;
    const OneShot entry = _oneShots.at(size_t(index));  // out of range throws, as lookups do
    _currentOneShotIndex = index;
    _animator->SetTrigger(entry.hash);
    _animator->SetLayerWeight(OverlayLayer, 1);
    // The one-shot that is replaced no longer ends the overlay.
    StopRoutine(_oneShotEndRoutine);
    const std::string stateName = entry.stateName;
    // Waits a frame so the trigger can take effect. A replay may begin while the state still reads
    // Exit from last time, which would end the new one immediately.
    _oneShotEndRoutine = CoroutineWrapperMethods::WaitFramesAndRun(*this, 1, [this, stateName] {
        // The same handle now holds the second wait, so a newer one-shot can stop whichever stage
        // is running.
        _oneShotEndRoutine = CoroutineWrapperMethods::WaitUntilAndRun(
            *this,
            [this, stateName] {
                const UnitAnimatorCustomState* state = FindCustomState(stateName);
                // A state that can no longer be found ends the wait too, so the overlay does not
                // stay on for good.
                return !state || state->CurrentState() == UnitAnimatorCustomState::StateType::Exit;
            },
            [this] {
                // A fade still running would write its own weight over the zero set next.
                CancelFades();
                if (_animator) _animator->SetLayerWeight(OverlayLayer, 0);
                _currentOneShotIndex = -1;
            });
    });
}

// There is one fade handle for all layers, so starting a fade on one layer stops a fade under way
// on another.
void UnitAnimator::SetAttackLayerWeight(int layer, float newWeight) {
    StopRoutine(_setAttackWeightRoutine);
    _setAttackWeightRoutine = {};
    if (!_animator) return;
    // Written as a negated comparison so that zero, negative and NaN times all take this branch,
    // which also keeps FadeRoutine from dividing by zero.
    if (!(_attackLayerWeightChangeTime > 0)) {
        // No fade time: the weight is set at once instead of never reaching the target.
        _animator->SetLayerWeight(layer, newWeight);
        return;
    }
    // Starts from the layer's present weight, so a fade reversed halfway does not jump.
    _setAttackWeightRoutine = StartRoutine(FadeRoutine(layer, _animator->GetLayerWeight(layer), newWeight));
}

engine::Routine UnitAnimator::FadeRoutine(int layer, float from, float to) {
    float t = 0;
    while (t <= 1) {
        if (_animator) _animator->SetLayerWeight(layer, glm::mix(from, to, t));
        co_await engine::NextFrame{};
        // t is the share of the change time gone by: a frame of 0.1 seconds in a fade of 0.5 adds
        // 0.2.
        t += engine::Time::deltaTime() / _attackLayerWeightChangeTime;
    }
}

}  // namespace gumbrawl
